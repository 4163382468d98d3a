// The purchase process detail form: the materials query for any number of participants, the
// participant slots, the states with their re-reads, detaching requests and read-only mode.
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

class DetalheCotacao : public CotacaoDetalheTeste {
protected:
    // A value of the materials query's row of a material, as text ("" for Null).
    static QString NaLinha(TF_CotacaoCompraDetalhe &f, int material, const QString &campo)
    {
        const Variant v =
            f.Q_Material->Lookup(QStringLiteral("CODIGO_MATERIAL"), {Variant(material)}, campo);
        return v.IsNull() ? QString() : v.AsDecimal().ToNormalizedString();
    }
};

// One case of the materials query: the converted totals of the participants of material 1 and
// what the query gives for it.
struct CasoMaterial {
    const char *nome;
    std::vector<std::string> totais; // one per participant, in slot order
    const char *menor;
    std::vector<const char *> percentuais; // "" for Null
};

void PrintTo(const CasoMaterial &caso, std::ostream *os)
{
    *os << caso.nome;
}

class MateriaisPorParticipantes : public DetalheCotacao,
                                  public testing::WithParamInterface<CasoMaterial> {};

// The lowest value is the smallest non-zero converted total, and each participant's percentage
// says how far it lies from it; a participant without a total has none.
TEST_P(MateriaisPorParticipantes, LowestValueAndPercentages)
{
    const CasoMaterial &caso = GetParam();
    const int participantes = static_cast<int>(caso.totais.size());
    NovoProcesso(10, participantes);
    Solicitacao(10, 101, 1);
    for (int k = 1; k <= participantes; ++k)
        Preco(10, k, {1, caso.totais[size_t(k - 1)]});
    ComDetalhe(10, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_EQ(f.Q_Material->RecordCount(), 1);
        EXPECT_EQ(Variant(f.Q_Material->FieldByName("MENOR_VALOR")->Value()).AsDecimal(),
                  vex::platform::Decimal::Parse(QString::fromLatin1(caso.menor)));
        for (int k = 1; k <= participantes; ++k) {
            const Variant p =
                f.Q_Material->FieldByName(QStringLiteral("PERCENTUAL_MENOR_VALOR_%1").arg(k))
                    ->Value();
            const QString esperado = QString::fromLatin1(caso.percentuais[size_t(k - 1)]);
            if (esperado.isEmpty())
                EXPECT_TRUE(p.IsNull()) << "slot " << k;
            else
                EXPECT_EQ(p.AsDecimal(), vex::platform::Decimal::Parse(esperado)) << "slot " << k;
        }
        EXPECT_EQ(f.Q_Material->FindField(QStringLiteral("VALOR_TOTAL_%1").arg(participantes + 1)),
                  nullptr);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MateriaisPorParticipantes,
    testing::Values(
        CasoMaterial{"semParticipantes", {}, "0", {}},
        CasoMaterial{"umParticipante", {"120.00"}, "120", {"0"}},
        CasoMaterial{"umSemTotal", {"0"}, "0", {""}},
        CasoMaterial{"tresParticipantes", {"0", "120.00", "80.00"}, "80", {"", "50", "0"}},
        CasoMaterial{"ordemDeTextoNaoVale", {"9.00", "10.00"}, "9", {"0", "11.1111111111111111"}},
        CasoMaterial{"primeiroMaisBarato", {"50.00", "0", "100.00"}, "50", {"0", "", "100"}}),
    [](const testing::TestParamInfo<CasoMaterial> &info) { return std::string(info.param.nome); });

} // namespace

namespace {

QString Texto(const Variant &v)
{
    return v.IsNull() ? QString() : v.AsString();
}

// With participants in two currencies every total is converted at the currency's index on the
// opening date and rounded; a second request of a material adds to its quantity; a quantity in a
// unit with a conversion factor is converted to the purchase unit.
TEST_F(DetalheCotacao, ConvertsTotalsOfTwoCurrenciesAndSumsRequests)
{
    NovoProcesso(11, 2);
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET codigo_moeda = 2 "
         "WHERE id_cotacao_compra_fornecedor = " +
         IdParticipante(11, 2));
    Solicitacao(11, 111, 1, "10");
    Solicitacao(11, 112, 1, "5");
    Solicitacao(11, 113, 3, "24", "CX");
    Preco(11, 1, {1, "100.00"});
    Preco(11, 2, {1, "20.00"});
    ComDetalhe(11, [&](TF_CotacaoCompraDetalhe &f) {
        ASSERT_EQ(f.Q_Material->RecordCount(), 2);
        EXPECT_EQ(NaLinha(f, 1, "QUANTIDADE_SOLICITACAO"), "15");
        EXPECT_EQ(NaLinha(f, 1, "VALOR_TOTAL_CONVERTIDO_1"), "100");
        // 20.00 × 5.123456 = 102.46912, rounded.
        EXPECT_EQ(NaLinha(f, 1, "VALOR_TOTAL_CONVERTIDO_2"), "102.47");
        EXPECT_EQ(NaLinha(f, 1, "MENOR_VALOR"), "100");
        EXPECT_EQ(NaLinha(f, 3, "QTDE_CONVERTIDA_SOLICITACAO"), "2");
        EXPECT_EQ(
            Texto(f.Q_Material->Lookup("CODIGO_MATERIAL", {Variant(3)}, "CODIGO_UNIDADE_MEDIDA")),
            "CX");
    });
}

// With one currency the totals are taken as they are, whatever the currency's index.
TEST_F(DetalheCotacao, KeepsTotalsOfOneCurrency)
{
    NovoProcesso(12, 2);
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET codigo_moeda = 2 "
         "WHERE id_cotacao_compra = 12");
    Solicitacao(12, 121, 1);
    Preco(12, 1, {1, "20.00"});
    Preco(12, 2, {1, "30.00"});
    ComDetalhe(12, [&](TF_CotacaoCompraDetalhe &f) {
        EXPECT_EQ(NaLinha(f, 1, "VALOR_TOTAL_CONVERTIDO_1"), "20");
        EXPECT_EQ(NaLinha(f, 1, "MENOR_VALOR"), "20");
        EXPECT_EQ(NaLinha(f, 1, "PERCENTUAL_MENOR_VALOR_2"), "50");
    });
}

// The last purchase of a material is shown only when its latest entry came from a participant;
// the winner column names the lowest winning slot, 0 without a winner.
TEST_F(DetalheCotacao, ShowsLastPurchaseFromParticipantsAndTheWinnerSlot)
{
    NovoProcesso(13, 3);
    Solicitacao(13, 131, 1);
    Solicitacao(13, 132, 2);
    GeraLinhas(13);
    Preco(13, 3, {1, "10.00", 1});
    Exec(R"(
INSERT INTO orbeq_mat.nota_entrada (sequencial_nota_entrada, data_entrada, codigo_fornecedor) VALUES
    (1, trunc(sysdate()) - 20, 2), (2, trunc(sysdate()) - 10, 2), (3, trunc(sysdate()) - 10, 2),
    (4, trunc(sysdate()) - 5, 9);
INSERT INTO orbeq_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada,
                                    codigo_material, quantidade, valor_total) VALUES
    (1, 1, 1, 10, 100.00), (2, 2, 1, 4, 50.00), (3, 3, 1, 0, 7.00), (4, 4, 2, 2, 9.00);
)");
    ComDetalhe(13, [&](TF_CotacaoCompraDetalhe &f) {
        // Entry 3 is the latest of the latest day; its quantity 0 reads as 1.
        EXPECT_EQ(NaLinha(f, 1, "VALOR_ULTIMA_COMPRA"), "7");
        EXPECT_EQ(Texto(f.Q_Material->Lookup("CODIGO_MATERIAL", {Variant(1)},
                                             "FORNECEDOR_ULTIMA_COMPRA")),
                  "FORNECEDOR 2 LTDA");
        // Material 2 was last bought from supplier 9, who does not take part.
        EXPECT_EQ(NaLinha(f, 2, "VALOR_ULTIMA_COMPRA"), "");
        EXPECT_EQ(NaLinha(f, 1, "VENCEDOR"), "3");
        EXPECT_EQ(NaLinha(f, 2, "VENCEDOR"), "0");
    });
}

// "Número" of the detach picker keeps the sign position of the year, so that reading it back by
// position gives the year and the number.
TEST_F(DetalheCotacao, RequestNumberKeepsTheSignPosition)
{
    EXPECT_EQ(Valor("SELECT SUBSTR(TO_CHAR(CAST(2024 AS numeric), '0000'), 1, 20) || '/' || 15"),
              " 2024/15");
}

// A closed participant's price columns are read-only in the grid, an open one's writable, and a
// participant without quotation rows reads as closed.
TEST_F(DetalheCotacao, ClosedParticipantColumnsAreReadOnly)
{
    NovoProcesso(14, 3);
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 "
         "WHERE id_cotacao_compra_fornecedor = " +
         IdParticipante(14, 2));
    Solicitacao(14, 141, 1);
    Preco(14, 1, {1, "1.00"});
    Preco(14, 2, {1, "1.00"});
    ComDetalhe(14, [&](TF_CotacaoCompraDetalhe &f) {
        for (const char *campo : {"QUANTIDADE_COMPRA", "VALOR_UNITARIO", "MARCA", "TIPO_IMPOSTO"}) {
            EXPECT_FALSE(f.Q_Material->FieldByName(QStringLiteral("%1_1").arg(campo))->ReadOnly());
            EXPECT_TRUE(f.Q_Material->FieldByName(QStringLiteral("%1_2").arg(campo))->ReadOnly());
            EXPECT_TRUE(f.Q_Material->FieldByName(QStringLiteral("%1_3").arg(campo))->ReadOnly());
        }
        EXPECT_EQ(f.Slot(2)->btnEncerrarCotacao->text(), "Desfazer Encerramento Cotação");
        EXPECT_EQ(f.Slot(2)->imgFornecedor->toolTip(), "Cotação encerrada");
        EXPECT_EQ(f.Slot(1)->btnEncerrarCotacao->text(), "Encerrar Cotação");
        EXPECT_FALSE(f.Slot(2)->edtMoeda->isEnabled());
        EXPECT_TRUE(f.Slot(1)->edtMoeda->isEnabled());
    });
}

// The slots follow the process shown: a process after one with more participants hides the
// surplus panels and keeps their controls; the names carry the slot.
TEST_F(DetalheCotacao, SurplusSlotsAreHiddenAndKept)
{
    NovoProcesso(15, 3);
    NovoProcesso(16, 1);
    Solicitacao(15, 151, 1);
    Solicitacao(16, 161, 1);
    ComDetalhe(15, [&](TF_CotacaoCompraDetalhe &f) {
        EXPECT_EQ(f.FUltimoIndiceFornecedorCriado, 3);
        for (int n = 1; n <= 3; ++n)
            EXPECT_FALSE(f.Slot(n)->pnlFornecedor->isHidden()) << n;
        EXPECT_EQ(f.Slot(1)->txtRazaoFornecedor->text(), "FORN 1");
        EXPECT_EQ(f.Slot(1)->txtVendedorFornecedor->text(), "JOAO - 11331");
        EXPECT_EQ(f.Slot(2)->txtRazaoFornecedor->text(), "FORNECEDOR 2 LTDA");
        EXPECT_EQ(f.BuscaComponenteFornecedor("Q_Fornecedor_3"), f.Slot(3)->Q_Fornecedor);
        EXPECT_EQ(f.BuscaComponenteFornecedor("Q_Fornecedor_4"), nullptr);
    });
    ComDetalhe(16, [&](TF_CotacaoCompraDetalhe &f) {
        EXPECT_EQ(f.FUltimoIndiceFornecedorCriado, 3);
        EXPECT_FALSE(f.Slot(1)->pnlFornecedor->isHidden());
        EXPECT_TRUE(f.Slot(2)->pnlFornecedor->isHidden());
        EXPECT_TRUE(f.Slot(3)->pnlFornecedor->isHidden());
        EXPECT_NE(f.BuscaComponenteFornecedor("cxGridFor_3"), nullptr);
        EXPECT_EQ(f.Q_Material->FindField("VALOR_TOTAL_2"), nullptr);
    });
}

// The suffix of a component's name gives its slot.
TEST(SufixoNomeComponente, TakesTheTextFromTheLastUnderscore)
{
    EXPECT_EQ(TF_CotacaoCompraDetalhe::SufixoNomeComponente("Q_Fornecedor_3"), "_3");
    EXPECT_EQ(TF_CotacaoCompraDetalhe::SufixoNomeComponente("cxGridFor_12"), "_12");
    EXPECT_EQ(TF_CotacaoCompraDetalhe::SufixoNomeComponente("Sem"), "Sem");
}

// A participant another user added while the form is open is shown after Localiza, with slot
// controls built for it.
TEST_F(DetalheCotacao, ParticipantAddedElsewhereShowsAfterLocaliza)
{
    NovoProcesso(17, 1);
    Solicitacao(17, 171, 1);
    ComDetalhe(17, [&](TF_CotacaoCompraDetalhe &f) {
        const int antes = f.FUltimoIndiceFornecedorCriado;
        Exec("INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
             "id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda) VALUES (1799, 17, 20, " +
             std::to_string(antes + 1) + ", 1)");
        Exec("INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material, "
             "id_cotacao_compra_fornecedor, codigo_material, valor_total) VALUES (17991, 1799, 1, "
             "42.00)");
        f.B_LocalizaClick();
        SlotFornecedor *novo = f.Slot(antes + 1);
        ASSERT_NE(novo, nullptr);
        EXPECT_FALSE(novo->pnlFornecedor->isHidden());
        EXPECT_EQ(novo->txtRazaoFornecedor->text(), "FORNECEDOR 20 LTDA");
        EXPECT_EQ(NaLinha(f, 1, QStringLiteral("VALOR_TOTAL_%1").arg(antes + 1)), "42");
    });
}

} // namespace

namespace {

// Novo, Altera and Exclui of the list go through the detail form and reach the database: a new
// process with its quotation record, a changed description, and a delete that takes the
// quotation with it, refused while the process has orders.
TEST_F(DetalheCotacao, NewChangedAndDeletedFromTheList)
{
    AbreLista();
    dialogs->ExpectModal<TF_CotacaoCompraDetalhe>([](TF_CotacaoCompraDetalhe &f) {
        EXPECT_EQ(f.MainTable->State(), vex::platform::dsInsert);
        EXPECT_EQ(f.TotalFornecedores(), 0);
        f.MainTable->FieldByName("DESCRICAO")->SetAsString("CABOS ELETRICOS");
        f.B_Grava->click();
    });
    lista->B_Novo->click();
    ASSERT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    const std::string numero =
        Valor("SELECT numero_processo FROM orbeq_mat.processo_compra WHERE descricao = "
              "'CABOS ELETRICOS'");
    EXPECT_EQ(
        Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra WHERE numero_processo = " + numero),
        1);

    VaiPara(std::stoi(numero));
    dialogs->ExpectModal<TF_CotacaoCompraDetalhe>([](TF_CotacaoCompraDetalhe &f) {
        EXPECT_EQ(f.MainTable->State(), vex::platform::dsEdit);
        f.MainTable->FieldByName("DESCRICAO")->SetAsString("CABOS E FIOS");
        f.B_Grava->click();
    });
    lista->B_Altera->click();
    EXPECT_EQ(
        Valor("SELECT descricao FROM orbeq_mat.processo_compra WHERE numero_processo = " + numero),
        "CABOS E FIOS");

    Exec("INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
         "sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, ano_processo, "
         "numero_processo) SELECT 2024, 9901, 9901, 1, 1, ano_processo, numero_processo FROM "
         "orbeq_mat.processo_compra WHERE numero_processo = " +
         numero);
    VaiPara(std::stoi(numero));
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(vex::platform::mrYes);
    dialogs->Expect(Message::Warning,
                    "Processo de Compra possui Ordem(ns) de Compra e não pode ser excluído!");
    lista->B_Exclui->click();
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.processo_compra WHERE numero_processo = " +
                       numero),
              1);

    Exec("DELETE FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 9901");
    dialogs->Expect(Message::Confirmation, "Deseja excluir registro?").Answer(vex::platform::mrYes);
    lista->B_Exclui->click();
    dialogs->Verify();
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.processo_compra WHERE numero_processo = " +
                       numero),
              0);
    EXPECT_EQ(
        Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra WHERE numero_processo = " + numero),
        0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

} // namespace

namespace {

const char *const ProcessoAlterado =
    "ATENÇÃO! Este Processo de Compra foi alterado por outro usuário! Por favor, saia e entre "
    "novamente neste Processo de Compra para Atualizar sua tela!";

// Another session's committed change to process 53 while this user has it open, and what this
// user's save does with it.
struct CasoOutraSessao {
    const char *nome;
    bool digita;          // this user types a new description before saving
    const char *outra;    // the other session's statement
    const char *mensagem; // the refusal, "" when the save goes through
    const char *noBanco;  // description/place/redispatch/status afterwards, "nenhum" when gone
};

void PrintTo(const CasoOutraSessao &c, std::ostream *os)
{
    *os << c.nome;
}

class ProcessoDeOutraSessao : public DetalheCotacao,
                              public testing::WithParamInterface<CasoOutraSessao> {};

// A change another user saved to the process row is never reverted by this user's save: the save
// is refused, with the typed values kept on screen, while a column the update writes holds
// another value than the one read; a change to a column it does not write lets it through, and
// a row nobody changed here is not written at all.
TEST_P(ProcessoDeOutraSessao, SaveNeverRevertsAnotherUsersChange)
{
    const CasoOutraSessao &c = GetParam();
    NovoProcesso(53);
    ComDetalhe(53, [&](TF_CotacaoCompraDetalhe &f) {
        if (c.digita)
            f.MainTable->FieldByName("DESCRICAO")->SetAsString("NOVA DESCRICAO");
        OutraSessao()->Exec(c.outra);
        const bool recusa = *c.mensagem != '\0';
        if (recusa)
            dialogs->Expect(Message::Error, c.mensagem);
        f.B_Grava->click();
        dialogs->Verify();
        EXPECT_EQ(f.ModalResult() == vex::platform::mrNone, recusa);
        if (!recusa)
            return;
        EXPECT_EQ(f.MainTable->State(), vex::platform::dsEdit);
        EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO")->AsString(), "NOVA DESCRICAO");
        EXPECT_EQ(f.DBEDescricao->text(), "NOVA DESCRICAO");
        // The lock went with the refusal: the other session can write the row at once.
        OutraSessao()->Exec("SET lock_timeout = '2s'; UPDATE orbeq_mat.processo_compra SET "
                            "pos_for5 = NULL WHERE numero_processo = 53");
        dialogs->Expect(Message::Confirmation, "Dados alterados. Deseja gravar o registro?")
            .Answer(vex::platform::mrNo);
        f.B_Sair->click();
        dialogs->Verify();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Valor("SELECT coalesce(string_agg(descricao || '/' || sequencial_local_entrega || "
                    "'/' || redespacho || '/' || situacao, ''), 'nenhum') FROM "
                    "orbeq_mat.processo_compra WHERE numero_processo = 53"),
              c.noBanco);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ProcessoDeOutraSessao,
    testing::Values(
        CasoOutraSessao{"deliveryPlace", true,
                        "UPDATE orbeq_mat.processo_compra SET sequencial_local_entrega = 2 "
                        "WHERE numero_processo = 53",
                        ProcessoAlterado, "PROCESSO 53/2/0/D"},
        CasoOutraSessao{"description", true,
                        "UPDATE orbeq_mat.processo_compra SET descricao = 'OUTRA' "
                        "WHERE numero_processo = 53",
                        ProcessoAlterado, "OUTRA/1/0/D"},
        CasoOutraSessao{"redispatch", true,
                        "UPDATE orbeq_mat.processo_compra SET redespacho = '1' "
                        "WHERE numero_processo = 53",
                        ProcessoAlterado, "PROCESSO 53/1/1/D"},
        CasoOutraSessao{"carriedColumn", true,
                        "UPDATE orbeq_mat.processo_compra SET pos_for1 = 7 "
                        "WHERE numero_processo = 53",
                        ProcessoAlterado, "PROCESSO 53/1/0/D"},
        CasoOutraSessao{"deleted", true,
                        "DELETE FROM orbeq_mat.processo_compra WHERE numero_processo = 53",
                        "ATENÇÃO! Este Processo de Compra foi excluído por outro usuário. Por "
                        "favor verifique.",
                        "nenhum"},
        CasoOutraSessao{"columnTheUpdateLeaves", true,
                        "UPDATE orbeq_mat.processo_compra SET situacao = 'E' "
                        "WHERE numero_processo = 53",
                        "", "NOVA DESCRICAO/1/0/E"},
        CasoOutraSessao{"nothingTypedHere", false,
                        "UPDATE orbeq_mat.processo_compra SET sequencial_local_entrega = 2 "
                        "WHERE numero_processo = 53",
                        "", "PROCESSO 53/2/0/D"}),
    [](const testing::TestParamInfo<CasoOutraSessao> &info) {
        return std::string(info.param.nome);
    });

} // namespace
