// The sending type of each participant in the purchase process detail form: the types the
// company offers, the participant's stored type shown, and what the send button and its
// neighbours show for each type.
#include "core/notify/tf_notify.h"
#include "platform/db/query.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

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

namespace {

class ConvitesDetalhe : public CotacaoDetalheTeste {
protected:
    void SetUp() override
    {
        CotacaoDetalheTeste::SetUp();
        Exec(R"(
INSERT INTO orbeq_ven.entidade (id_entidade, codigo_entidade, nome) VALUES
    (9000, 9000, 'COMPRADOR TESTE'), (9001, 9001, 'FORNECEDOR UM'), (9002, 9002, 'FORNECEDOR DOIS'),
    (9003, 9003, 'FORNECEDOR TRES'), (9004, 9004, 'FORNECEDOR QUATRO') ON CONFLICT DO NOTHING;
UPDATE orbeq_mat.fornecedor SET id_entidade = 9000 + codigo_fornecedor WHERE codigo_fornecedor <= 4;
INSERT INTO orbeq.auto_texto (id_auto_texto, assunto, mensagem) VALUES
    (9101, 'COTACAO <NUMERO_PROCESSO>', 'Prezado <RAZAO_SOCIAL_FORNECEDOR>'),
    (9102, 'PORTAL <NUMERO_PROCESSO>', 'Acesse <LINK_COTACAO>') ON CONFLICT DO NOTHING;
DELETE FROM orbeq_rh.funcionario WHERE codigo_funcionario = 9000;
)");
        Exec(std::string("INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, username, "
                         "id_entidade) VALUES (9000, 'COMPRADOR TESTE', '") +
             CompradorLista + "', 9000)");
        Parametros("0", "0");
        Exec("UPDATE orbeq_mat.parametro_materiais SET link_cotacao_web = 'http://portal/cotacao', "
             "id_auto_texto_cotacao = 9101, id_auto_texto_processo_web = 9102");
        // Slot 1 by e-mail, 2 web (the portal not in use: by e-mail), 3 printed, 4 by e-mail
        // but closed.
        NovoProcesso(132, 4);
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET formato_envio = CASE ordem WHEN 1 "
             "THEN 'E' WHEN 2 THEN 'W' WHEN 3 THEN 'I' ELSE 'E' END, encerrada = CASE ordem WHEN 4 "
             "THEN 1 ELSE 0 END, enviou_proposta = 0 WHERE id_cotacao_compra = 132");
    }
    void TearDown() override
    {
        Exec("UPDATE orbeq_mat.fornecedor SET id_entidade = NULL WHERE codigo_fornecedor <= 4;"
             "DELETE FROM orbeq_rh.funcionario WHERE codigo_funcionario = 9000");
        CotacaoDetalheTeste::TearDown();
    }
};

// One composer run for the open e-mail and web participants, with the quotation template; the
// participants are not marked as invited.
TEST_F(ConvitesDetalhe, InviteEveryOpenEmailOrWebParticipant)
{
    ComDetalhe(132, [&](TF_CotacaoCompraDetalhe &f) {
        std::vector<long long> entidades;
        QString assunto;
        dialogs->ExpectModal<TF_Notify>([&](TF_Notify &n) {
            for (n.qryDestinatario->First(); !n.qryDestinatario->Eof(); n.qryDestinatario->Next())
                entidades.push_back(n.qryDestinatario->FieldByName("ID_ENTIDADE")->AsInteger());
            assunto = n.edtAssunto->text();
            EXPECT_TRUE(n.Anexos().empty());
            n.Close();
        });
        f.b_EnviarConvite->click();
        dialogs->Verify();
        EXPECT_EQ(entidades, (std::vector<long long>{9001, 9002}));
        EXPECT_EQ(assunto, "COTACAO <NUMERO_PROCESSO>");

    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Valor("SELECT sum(enviou_proposta) FROM orbeq_mat.cotacao_compra_fornecedor WHERE "
                    "id_cotacao_compra = 132"),
              "0");
}

// With only printed or closed participants there is nobody to invite.
TEST_F(ConvitesDetalhe, NobodyToInvite)
{
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET formato_envio = 'I' WHERE "
         "id_cotacao_compra = 132 AND ordem <= 2");
    ComDetalhe(132, [&](TF_CotacaoCompraDetalhe &f) {
        dialogs->Expect(Message::Warning, "ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s).");
        f.b_EnviarConvite->click();
        dialogs->Verify();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

} // namespace


namespace {

// A participant's own send button sends its request the way its box says: by e-mail, the
// composer with the request attached; closed without sending, the participant stays unmarked.
TEST_F(ConvitesDetalhe, SendButtonSendsTheParticipantsRequest)
{
    Solicitacao(132, 1321, 1);
    GeraLinhas(132);
    ComDetalhe(132, [&](TF_CotacaoCompraDetalhe &f) {
        SlotFornecedor *s = f.Slot(1);
        ASSERT_EQ(s->btnEnviarProposta->text(), "Enviar Proposta");
        QStringList anexos;
        dialogs->ExpectModal<TF_Notify>([&](TF_Notify &n) {
            for (const auto &a : n.Anexos())
                anexos << a->nomeArquivo;
            n.Close();
        });
        s->btnEnviarProposta->click();
        dialogs->Verify();
        EXPECT_EQ(anexos, QStringList{"COTACAO.PDF"});
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Valor("SELECT enviou_proposta FROM orbeq_mat.cotacao_compra_fornecedor WHERE "
                    "id_cotacao_compra_fornecedor = 13201"),
              "0");
}

} // namespace
