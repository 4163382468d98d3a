// The rights probe over the screens of libvexalc.so: the approval rule sets, their detail and
// the copy dialog, driven as a user without any right and as one without the update right.
#include "approval/forms/tf_alcadas_compra.h"
#include "approval/vexalc_biblioteca.h"
#include "core_xe/shell/exibe_formulario.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/rights/sondagem_xe.h"

namespace vex::test {
namespace {

class SondagemVexalc : public Sondagem, public ::testing::WithParamInterface<const TelaSondada *> {
protected:
    void TearDown() override { FinalizaBiblioteca(); }
};

// The list on a company's set: the detail opens on it.
vex::platform::Form *ListaNoConjunto(int empresa)
{
    CriaEExibeFormulario(F_Alcadas_Compra, 0);
    F_Alcadas_Compra->MainTable->Locate(QStringLiteral("CODIGO_EMPRESA"),
                                        vex::platform::Variant(empresa));
    return F_Alcadas_Compra;
}

const TelaSondada Telas[] = {
    {"Alçadas de Compras Suprimentos, set of company 1", [] { return ListaNoConjunto(1); }},
    {"Alçadas de Compras Suprimentos, set of company 2", [] { return ListaNoConjunto(2); }},
    {"Alçadas de Compras Suprimentos, set of company 1, disabled buttons clicked",
     [] { return ListaNoConjunto(1); }, true},
};

TEST_P(SondagemVexalc, WritesNothingTheRightsForbid)
{
    ExploraComoCadaUsuario(*GetParam(), BibliotecaXE());
}

INSTANTIATE_TEST_SUITE_P(Telas, SondagemVexalc, ::testing::ValuesIn(Linhas(Telas)));

} // namespace
} // namespace vex::test
