// The rights probe over the screens of libvexmat.so: the purchase processes with everything their
// detail opens (participants, winners, invitations, the request picker and entry, closing,
// sending), the payment conditions register and the materials parameters, driven as a user
// without any right and as one without the update right.
#include "core/shell/exibe_formulario.h"
#include "core/shell/vexmat_biblioteca.h"
#include "parameters/tf_parametros_materiais.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "purchasing/condicao_pagamento/tf_condicao_pagamento_compra.h"
#include "purchasing/processo/tf_cotacao_compra.h"
#include "tests/core/routines/sessao_teste.h"
#include "tests/rights/sondagem.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalBlocker>

namespace vex::test {
namespace {

class SondagemVexmat : public Sondagem,
                       public ::testing::WithParamInterface<const TelaSondada *> {};

// The process list of company 1 on one of the demo's processes, every status listed: the detail
// opens on it. Without the process nothing opens.
vex::platform::Form *ListaNoProcesso(int numero)
{
    CriaEExibeFormulario(F_CotacaoCompra, 0);
    for (QCheckBox *situacao : F_CotacaoCompra->GroupBox1->findChildren<QCheckBox *>()) {
        const QSignalBlocker semLocaliza(situacao);
        situacao->setChecked(true);
    }
    F_CotacaoCompra->B_LocalizaClick();
    if (!F_CotacaoCompra->Q_Maintable->Locate(QStringLiteral("NUMERO_PROCESSO"),
                                              vex::platform::Variant(numero)))
        return nullptr;
    return F_CotacaoCompra;
}

// The payment conditions register, as a participant's slot opens it.
vex::platform::Form *CondicoesDePagamento()
{
    auto *registro = vex::platform::Application::Instance().Own(
        vex::platform::CreateForm<TF_CondicaoPagamentoCompra>());
    registro->Show();
    return registro;
}

vex::platform::Form *Parametros()
{
    CriaEExibeFormulario(F_Parametros_Materiais, 0);
    return F_Parametros_Materiais;
}

const TelaSondada Telas[] = {
    {"Compra de Suprimentos, process 1 in quotation", [] { return ListaNoProcesso(1); }},
    {"Compra de Suprimentos, process 3 released for approval", [] { return ListaNoProcesso(3); }},
    {"Compra de Suprimentos, process 4 approved", [] { return ListaNoProcesso(4); }},
    {"Compra de Suprimentos, process 14 with its participants", [] { return ListaNoProcesso(14); }},
    {"Compra de Suprimentos, process 3, disabled buttons clicked",
     [] { return ListaNoProcesso(3); },
     true,
     {&SemDireitos, &SemAlteracao},
     {"TF_CotacaoCompraDetalheFechamento"}},
    {"Compra de Suprimentos, process 1, disabled buttons clicked",
     [] { return ListaNoProcesso(1); }, true},
    {"Compra de Suprimentos, process 14, disabled buttons clicked",
     [] { return ListaNoProcesso(14); }, true},
    {"Condições de Pagamento", CondicoesDePagamento},
    {"Parâmetros do Módulo Suprimentos", Parametros},
    {"Parâmetros do Módulo Suprimentos, disabled buttons clicked", Parametros, true},
    // Last, since these users change the processes they open.
    {"Compra de Suprimentos, process 11 closed, reopened by a user who may only change",
     [] { return ListaNoProcesso(11); },
     false,
     {&SoAlteracao},
     {"TF_CotacaoCompraDetalheFechamento", "TF_CotacaoCompraDetalheFechamentoCondicao"}},
    {"Compra de Suprimentos, process 1 in quotation, as a user who may not delete",
     [] { return ListaNoProcesso(1); },
     false,
     {&SemExclusao},
     {"TF_CotacaoCompraDetalheSolicitacao", "TF_Detalhe_Solicitacao_Compra2_Novo"}},
};

TEST_P(SondagemVexmat, WritesNothingTheRightsForbid)
{
    // The host's session, lent to the library as the host lends it.
    static std::unique_ptr<Connection> sessao;
    ExploraComoCadaUsuario(*GetParam(), {[](const UsuarioSondado &usuario) {
                                             InicializaBiblioteca();
                                             sessao = ConexaoDeUsuario(usuario.nome);
                                             sessao->Exec("CALL pkg_orbeq.set_empresa(1)");
                                             SincronizaSessao(sessao->get());
                                         },
                                         [] {
                                             FinalizaBiblioteca();
                                             sessao.reset();
                                         }});
}

INSTANTIATE_TEST_SUITE_P(Telas, SondagemVexmat, ::testing::ValuesIn(Linhas(Telas)));

} // namespace
} // namespace vex::test
