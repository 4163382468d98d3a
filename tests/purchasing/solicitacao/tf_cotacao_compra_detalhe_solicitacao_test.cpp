// Detaching requests from a purchase process in its detail form: the only request of a material,
// one of several, the transaction around it and the state re-read before it; attaching refused
// once another user moved the process on.
#include "core/dialogs/tf_pesquisa_global2.h"
#include "platform/db/query.h"
#include "purchasing/solicitacao/tf_cotacao_compra_detalhe_solicitacao.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

const char *const PerguntaExclusao = "Deseja excluir a solicitação?";

class DesvinculaSolicitacao : public CotacaoDetalheTeste {
protected:
    // Process 40: participant 1 open, participant 2 closed; material 1 with the requests given,
    // material 2 with one request; quotation rows for both.
    void Prepara(bool doisPedidos)
    {
        NovoProcesso(40, 2);
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 "
             "WHERE id_cotacao_compra_fornecedor = " +
             IdParticipante(40, 2));
        Solicitacao(40, 401, 1, "10");
        if (doisPedidos)
            Solicitacao(40, 402, 1, "5");
        Solicitacao(40, 403, 2, "3");
        GeraLinhas(40);
    }
    static int Anexadas(const std::string &numeros)
    {
        return Contagem("SELECT count(*) FROM orbeq_mat.solicitacao_compra WHERE numero_processo "
                        "= 40 AND numero_solicitacao IN (" +
                        numeros + ")");
    }
    static int LinhasDoMaterial(int material)
    {
        return Contagem(
            "SELECT count(*) FROM orbeq_mat.cotacao_compra_material cm JOIN "
            "orbeq_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor) "
            "WHERE cf.id_cotacao_compra = 40 AND cm.codigo_material = " +
            std::to_string(material));
    }
    static void VaiParaMaterial(TF_CotacaoCompraDetalhe &f, int material)
    {
        ASSERT_TRUE(f.Q_Material->Locate("CODIGO_MATERIAL", Variant(material)));
    }
};

// Detaching the only request of a material removes the material from the grid and its rows from
// every participant; the other material stays.
TEST_F(DesvinculaSolicitacao, OnlyRequestRemovesTheMaterial)
{
    Prepara(false);
    ComDetalhe(40, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_EQ(f.Q_Material->RecordCount(), 2);
        VaiParaMaterial(f, 1);
        dialogs->Expect(Message::Confirmation, PerguntaExclusao).Answer(vex::platform::mrYes);
        f.b_ExcluiSolicitacao->click();
        dialogs->Verify();
        ASSERT_EQ(f.Q_Material->RecordCount(), 1);
        EXPECT_EQ(f.Q_Material->FieldByName("CODIGO_MATERIAL")->AsInteger(), 2);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Anexadas("401"), 0);
    EXPECT_EQ(Anexadas("403"), 1);
    EXPECT_EQ(LinhasDoMaterial(1), 0);
    EXPECT_EQ(LinhasDoMaterial(2), 2);
}

// Detaching one of two requests keeps the material with the remaining quantity and gives the
// open participant that quantity; the closed participant keeps its own. A request whose
// employee row is missing is offered all the same.
TEST_F(DesvinculaSolicitacao, OneOfTwoRequestsKeepsTheRemainingQuantity)
{
    Prepara(true);
    Exec("UPDATE orbeq_mat.solicitacao_compra SET codigo_funcionario = 99999 "
         "WHERE numero_solicitacao = 402");
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET quantidade_compra = 7 "
         "WHERE id_cotacao_compra_fornecedor = " +
         IdParticipante(40, 2));
    ComDetalhe(40, [&](TF_CotacaoCompraDetalhe &f) {
        VaiParaMaterial(f, 1);
        EXPECT_EQ(f.Q_Material->FieldByName("QUANTIDADE_SOLICITACAO")->AsInteger(), 15);
        std::vector<QString> oferecidos;
        dialogs->Expect(Message::Confirmation, PerguntaExclusao).Answer(vex::platform::mrYes);
        dialogs->ExpectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &pesquisa) {
            vex::platform::Query &q = *pesquisa.Query;
            for (int linha = 0; linha < q.RecordCount(); ++linha)
                oferecidos.push_back(q.ValueAt(linha, q.FieldByName("Número")).AsString());
            ASSERT_TRUE(q.Locate("Número", Variant(" 2024/402")));
            pesquisa.B_OK->click();
        });
        f.b_ExcluiSolicitacao->click();
        dialogs->Verify();
        std::sort(oferecidos.begin(), oferecidos.end());
        EXPECT_EQ(oferecidos, (std::vector<QString>{" 2024/401", " 2024/402"}));
        ASSERT_EQ(f.Q_Material->RecordCount(), 2);
        EXPECT_EQ(f.Q_Material->FieldByName("CODIGO_MATERIAL")->AsInteger(), 1);
        EXPECT_EQ(f.Q_Material->FieldByName("QUANTIDADE_SOLICITACAO")->AsInteger(), 10);
        EXPECT_EQ(f.Q_Material->FieldByName("QUANTIDADE_COMPRA_1")->AsInteger(), 10);
        EXPECT_EQ(f.Q_Material->FieldByName("QUANTIDADE_COMPRA_2")->AsInteger(), 7);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Anexadas("401"), 1);
    EXPECT_EQ(Anexadas("402"), 0);
    EXPECT_EQ(LinhasDoMaterial(1), 2);
}

// Cancelling the question or the choice detaches nothing.
TEST_F(DesvinculaSolicitacao, CancellingDetachesNothing)
{
    Prepara(true);
    ComDetalhe(40, [&](TF_CotacaoCompraDetalhe &f) {
        VaiParaMaterial(f, 1);
        dialogs->Expect(Message::Confirmation, PerguntaExclusao).Answer(vex::platform::mrNo);
        f.b_ExcluiSolicitacao->click();
        dialogs->Expect(Message::Confirmation, PerguntaExclusao).Answer(vex::platform::mrYes);
        dialogs->ExpectModal<TF_PesquisaGlobal2>(
            [](TF_PesquisaGlobal2 &pesquisa) { pesquisa.B_Cancela->click(); });
        f.b_ExcluiSolicitacao->click();
        dialogs->Verify();
        EXPECT_EQ(f.Q_Material->RecordCount(), 2);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Anexadas("401, 402, 403"), 3);
    EXPECT_EQ(LinhasDoMaterial(1), 2);
}

// The detach is one transaction: when deleting the quotation rows fails, the requests stay
// attached, the rows stay and the grid is as it was; the error reaches the user.
TEST_F(DesvinculaSolicitacao, FailureLeavesEverythingAsItWas)
{
    Prepara(false);
    Exec(R"(
CREATE FUNCTION orbeq_mat.recusa_exclusao_teste() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'exclusão recusada no teste';
END $$;
CREATE TRIGGER recusa_exclusao_teste BEFORE DELETE ON orbeq_mat.cotacao_compra_material
    FOR EACH ROW EXECUTE FUNCTION orbeq_mat.recusa_exclusao_teste();
)");
    const auto remove = qScopeGuard([] {
        SuiteDatabase::Get().Admin().Exec(
            "DROP TRIGGER recusa_exclusao_teste ON orbeq_mat.cotacao_compra_material; "
            "DROP FUNCTION orbeq_mat.recusa_exclusao_teste()");
    });
    ComDetalhe(40, [&](TF_CotacaoCompraDetalhe &f) {
        VaiParaMaterial(f, 1);
        dialogs->Expect(Message::Confirmation, PerguntaExclusao).Answer(vex::platform::mrYes);
        f.b_ExcluiSolicitacao->click();
        dialogs->Verify();
        EXPECT_EQ(f.Q_Material->RecordCount(), 2);
        EXPECT_EQ(f.Q_Material->FieldByName("CODIGO_MATERIAL")->AsInteger(), 1);
    });
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().contains("exclusão recusada no teste"));
    EXPECT_EQ(Anexadas("401"), 1);
    EXPECT_EQ(LinhasDoMaterial(1), 2);
}

// Once another user determined the winners or closed the process, detaching and attaching are
// refused and nothing changes.
TEST_F(DesvinculaSolicitacao, RefusedOnceAnotherUserMovedTheProcessOn)
{
    Prepara(false);
    ComDetalhe(40, [&](TF_CotacaoCompraDetalhe &f) {
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 "
             "WHERE id_cotacao_compra_fornecedor = " +
             IdParticipante(40, 1));
        VaiParaMaterial(f, 1);
        dialogs->Expect(Message::Confirmation, PerguntaExclusao).Answer(vex::platform::mrYes);
        dialogs->Expect(Message::Error,
                        "O Vencedor já foi apurado por outro usuário! Por favor, saia e entre "
                        "novamente neste Processo de Compra para Atualizar sua tela! ");
        f.b_ExcluiSolicitacao->click();
        dialogs->Verify();

        Exec("INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
             "sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, ano_processo, "
             "numero_processo) VALUES (2024, 4001, 4001, 1, 1, 2024, 40)");
        dialogs->Expect(Message::Error,
                        "Esta Compra já foi fechada por outro usuário! Por favor, saia e entre "
                        "novamente neste Processo de Compra para Atualizar sua tela! ");
        f.b_AdicionaSolicitacao->click();
        dialogs->Verify();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Anexadas("401, 403"), 2);
    EXPECT_EQ(LinhasDoMaterial(1), 2);
}

// Attaching saves a changed process row first, then opens the request picker owned by the form.
TEST_F(DesvinculaSolicitacao, AttachingSavesTheProcessFirst)
{
    Prepara(false);
    ComDetalhe(40, [&](TF_CotacaoCompraDetalhe &f) {
        f.MainTable->FieldByName("DESCRICAO")->SetValue(Variant("NOVA DESCRICAO"));
        bool aberto = false;
        dialogs->ExpectModal<TF_CotacaoCompraDetalheSolicitacao>(
            [&](TF_CotacaoCompraDetalheSolicitacao &picker) {
                aberto = true;
                EXPECT_EQ(picker.parentWidget(), &f);
                EXPECT_EQ(Valor("SELECT descricao FROM orbeq_mat.processo_compra WHERE "
                                "numero_processo = 40"),
                          "NOVA DESCRICAO");
                picker.Close();
            });
        f.b_AdicionaSolicitacao->click();
        dialogs->Verify();
        EXPECT_TRUE(aberto);
        EXPECT_EQ(F_CotacaoCompraDetalheSolicitacao, nullptr);
        EXPECT_EQ(f.MainTable->State(), vex::platform::dsEdit);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Valor("SELECT descricao FROM orbeq_mat.processo_compra WHERE numero_processo = 40"),
              "NOVA DESCRICAO");
}

} // namespace
