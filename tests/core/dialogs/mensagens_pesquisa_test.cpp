// What a user reads when typing the value a search dialog looks for: each column (a number, a
// text, a date), each operator and case mode, fed the inputs users type, shows no server text, no
// English and no internal column name.
#include "core/dialogs/tf_pesquisa_global2.h"
#include "platform/db/query.h"
#include "tests/core/dialogs/pesquisa_fixture.h"
#include "tests/support/formulario_erro.h"
#include "tests/support/sonda_mensagens.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace vex::platform;
using namespace vex::test;

namespace {

TEST_F(PesquisaFixture, ProbeOfTheSearchValue)
{
    auto *form = CreateForm<TF_PesquisaGlobal2>();
    ComFormularioDeErro erro;
    for (const char *campo : {"CODIGO", "NOME", "DATA"}) {
        for (const char *operador : {"=", "Contendo", ">"}) {
            for (QRadioButton *TPesquisaGlobalCampos::*modo :
                 {&TPesquisaGlobalCampos::RadioMaiuscula, &TPesquisaGlobalCampos::RadioIdentico}) {
                DialogosGravados gravados;
                gravados.modal = [&](Form &f) {
                    if (&f != form)
                        return int(mrCancel);
                    return f.RunModal([&](Form &) {
                        form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(campo));
                        form->ComboBox2->setCurrentIndex(form->ComboBox2->findText(operador));
                        (form->*modo)->setChecked(true);
                        for (const QString &entrada : EntradasHostis()) {
                            form->Word_Search->setText(entrada);
                            form->B_Pesquisa->click();
                        }
                        form->B_Cancela->click();
                    });
                };
                form->Open(SqlMateriais, 1, 2, 1, pgWordSearch);
                SCOPED_TRACE(std::string(campo) + " " + operador);
                EsperaSemDefeitos(gravados.mensagens, {"CODIGO", "NOME", "DATA"});
            }
        }
    }
    form->Free();
}

} // namespace
