// The sending type of each participant in the purchase process detail form: the types the
// company offers, the participant's stored type shown, and what the send button and its
// neighbours show for each type.
#include "platform/db/query.h"
#include "tests/purchasing/cotacao_detalhe_fixture.h"

#include <QComboBox>
#include <QPushButton>

using namespace vex::test;

namespace {

struct CasoTipo {
    const char *nome;
    int web;              // UTILIZA_PROCESSO_WEB
    const char *formato;  // stored FORMATO_ENVIO, SQL literal
    int itens;            // types offered
    int indice;           // type shown
    const char *botao;    // the send button's caption
    bool condicoes;       // payment conditions button shown
    bool anexo;           // attachment format box shown
};

void PrintTo(const CasoTipo &c, std::ostream *os)
{
    *os << c.nome;
}

class TiposEnvio : public CotacaoDetalheTeste, public testing::WithParamInterface<CasoTipo> {};

TEST_P(TiposEnvio, StoredTypeShown)
{
    const CasoTipo &c = GetParam();
    NovoProcesso(130, 1);
    Parametros("0", "0");
    Exec("UPDATE orbeq_mat.parametro_materiais SET utiliza_processo_web = " +
         std::to_string(c.web));
    Exec(std::string("UPDATE orbeq_mat.cotacao_compra_fornecedor SET formato_envio = ") +
         c.formato);
    ComDetalhe(130, [&](TF_CotacaoCompraDetalhe &f) {
        SlotFornecedor *s = f.Slot(1);
        EXPECT_EQ(s->ComboProposta->count(), c.itens);
        EXPECT_EQ(s->ComboProposta->itemText(0), "Impresso");
        EXPECT_EQ(s->ComboProposta->currentIndex(), c.indice);
        EXPECT_EQ(s->btnEnviarProposta->text().toStdString(), c.botao);
        EXPECT_EQ(!s->btnCadastroPrazoPagamento->isHidden(), c.condicoes);
        EXPECT_EQ(!s->cmbFormatoAnexo->isHidden(), c.anexo);
        EXPECT_EQ(s->cmbFormatoAnexo->currentText(), "PDF");
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TiposEnvio,
    testing::Values(
        CasoTipo{"printed", 0, "'I'", 2, 0, "Imprimir Proposta", true, false},
        CasoTipo{"email", 0, "'E'", 2, 1, "Enviar Proposta", true, true},
        CasoTipo{"webWithoutThePortal", 0, "'W'", 2, 1, "Enviar Proposta", true, true},
        CasoTipo{"webWithThePortal", 1, "'W'", 3, 2, "Enviar Convite", false, false},
        // No stored type reads as web.
        CasoTipo{"noTypeWithThePortal", 1, "NULL", 3, 2, "Enviar Convite", false, false}),
    [](const testing::TestParamInfo<CasoTipo> &info) { return std::string(info.param.nome); });

// Choosing a type changes the buttons at once and is what the participant's save writes.
TEST_F(CotacaoDetalheTeste, ChosenTypeIsSaved)
{
    NovoProcesso(131, 1);
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET formato_envio = 'E'");
    ComDetalhe(131, [&](TF_CotacaoCompraDetalhe &f) {
        SlotFornecedor *s = f.Slot(1);
        s->ComboProposta->setCurrentIndex(0);
        emit s->ComboProposta->activated(0);
        EXPECT_EQ(s->btnEnviarProposta->text(), "Imprimir Proposta");
        EXPECT_EQ(s->btnEnviarProposta->toolTip(), "Imprimir a Proposta Compra");
        EXPECT_TRUE(s->cmbFormatoAnexo->isHidden());
        s->Q_Fornecedor->Edit();
        s->Q_Fornecedor->Post();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Valor("SELECT formato_envio FROM orbeq_mat.cotacao_compra_fornecedor WHERE "
                    "id_cotacao_compra_fornecedor = 13101"),
              "I");
}

} // namespace
