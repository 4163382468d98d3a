// What a buyer reads while typing into the closing of a purchase process: the instalment form of
// the closing form (which has no editable place of its own) and the suppliers' bank and Pix data,
// every editable place fed the inputs users type, show no server text, no English and no internal
// column name.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_condicao.h"
#include "purchasing/fechamento/tf_cotacao_compra_detalhe_fechamento_dados_bancarios.h"
#include "tests/purchasing/fechamento/fechamento_fixture.h"
#include "tests/support/formulario_erro.h"
#include "tests/support/sonda_mensagens.h"

#include <QTabBar>
#include <QToolButton>

using namespace vex::test;
using namespace vex::platform;

namespace {

class MensagensFechamento : public FechamentoTeste {};

TEST_F(MensagensFechamento, ProbeOfTheClosingsInstalmentForm)
{
    ProcessoFechado(63, {{1, "1000.00", {{1, "400.00"}, {2, "600.00"}}}});
    bool parcela = false;
    ComFechamento(63, [&](TF_CotacaoCompraDetalheFechamento &f) {
        ComFormularioDeErro erro;
        DialogosGravados fora;
        fora.modal = [&](Form &form) {
            auto *c = dynamic_cast<TF_CotacaoCompraDetalheFechamentoCondicao *>(&form);
            if (!c)
                return int(mrCancel);
            parcela = true;
            return form.RunModal([&](Form &) {
                SondaSemDefeitos(
                    *c,
                    [&] {
                        DesfazDados(*c);
                        DesfazDados(f);
                        if (c->MainTable->State() == dsBrowse)
                            c->MainTable->Edit();
                    },
                    2);
                DesfazDados(*c);
                DesfazDados(f);
                c->B_Sair->click();
            });
        };
        f.Q_CondicaoPagamento->First();
        f.B_AlteraServico->click();
        EsperaSemDefeitos(fora.mensagens, {});
    });
    EXPECT_TRUE(parcela);
}

// Each payment form shows its own places: the bank account, the Pix key.
TEST_F(MensagensFechamento, ProbeOfTheBankAndPixData)
{
    ProcessoFechado(64, {{1, "100.00"}});
    Application::Instance().CreateForm(F_CotacaoCompraDetalheFechamentoDadosBancarios);
    using Dados = TF_CotacaoCompraDetalheFechamentoDadosBancarios;
    Dados *form = F_CotacaoCompraDetalheFechamentoDadosBancarios;
    form->TabOCFornecedor->addTab(QStringLiteral("2024/%1").arg(NumeroOrdem(64, 0)));
    ComFormularioDeErro erro;
    SondaPagamentoModal(*form);
    FreeAndNil(F_CotacaoCompraDetalheFechamentoDadosBancarios);
}

} // namespace
