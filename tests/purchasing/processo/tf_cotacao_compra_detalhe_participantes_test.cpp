// Participants of a purchase process in its detail form: a supplier added with the terms of its
// latest valid proposal or contract, removed with the others renumbered, both refused once
// another user moved the process on, and a participant's attached document.
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "purchasing/consulta/tf_cotacao_compra_detalhe_credito.h"
#include "purchasing/processo/sql_cotacao_compra_detalhe.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_fornecedor.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe_participante.h"
#include "purchasing/processo/tf_cotacao_compra_observacao.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;

namespace {

// Drives the detail form of a purchase process against the suite's database and checks both the
// form's slots and the rows left behind. The tests write their rows with Exec, open the form with
// ComDetalhe, act on it inside the callback and query the database once the form is gone. They
// share dialogs, where an expected message or modal window is registered before the action that
// raises it, and erros, which is checked afterwards. Derived fixtures add parameters or supplier
// data, some tests bring in a second database session, and the last three run on the base fixture
// alone.
class ParticipantesCotacao : public CotacaoDetalheTeste {
protected:
    void SetUp() override
    {
        // The base fixture goes first, then this one adds its rows. Contracts are emptied so that
        // one left by another case cannot supply terms, while ON CONFLICT DO NOTHING lets the
        // shared conditions and delivery place be inserted before every test. After setval at 9000
        // the sequence gives 9001 next, clear of the explicit id 8101 used by PropostaAnterior.
        CotacaoDetalheTeste::SetUp();
        Exec("TRUNCATE orbeq_mat.contrato_fornecedor, orbeq_mat.contrato_fornecedor_item;"
             "INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, "
             "descricao, desconto) VALUES (41, '28 DIAS', 0), (42, '56 DIAS', 0) "
             "ON CONFLICT DO NOTHING;"
             "INSERT INTO orbeq_mat.local_entrega (sequencial_local_entrega, descricao_local) "
             "VALUES (5, 'DOCA 5') ON CONFLICT DO NOTHING;"
             "SELECT setval('orbeq_mat.sq_cotacao_compra_fornecedor', 9000);");
    }
    // Process 80 with two open participants (suppliers 1 and 2) and materials 1 and 2.
    void Prepara()
    {
        // Supplier 5 is left out on purpose, so the tests can add it as the third participant. The
        // quantities 10 and 4 come back in the entry cases as 1:10.0000 and 2:4.0000.
        NovoProcesso(80, 2);
        Solicitacao(80, 801, 1, "10");
        Solicitacao(80, 802, 2, "4");
        GeraLinhas(80);
    }
    // An earlier proposal of supplier 5 in process 81, valid for `dias` more days.
    static void PropostaAnterior(int dias)
    {
        // Validity is counted from today's date without its time: 10 gives a proposal still valid
        // for ten days, -1 one that ended yesterday. The values differ from the defaults of a new
        // participant (currency 2, discount 4 of type V, freight F of 12, 7 days), so a copied
        // term can be told from a default. Place 5 and conditions 41 and 42 are the rows inserted
        // by SetUp.
        Exec(
            "INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, codigo_empresa, "
            "data_abertura) VALUES (2023, 81, 1, trunc(sysdate()) - 90);"
            "INSERT INTO orbeq_mat.cotacao_compra VALUES (81, 2023, 81);"
            "INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
            "id_cotacao_compra, codigo_fornecedor, ordem, codigo_moeda, desconto, tipo_desconto, "
            "tipo_frete, valor_frete, prazo_entrega, sequencial_local_entrega, "
            "id_condicao_pagamento_compra, data_validade) VALUES (8101, 81, 5, 1, 2, 4, 'V', 'F', "
            "12, 7, 5, 41, trunc(sysdate()) + " +
            std::to_string(dias) +
            ");"
            "INSERT INTO orbeq_mat.cotacao_compra_forma_pagar VALUES (81011, 8101, 41), "
            "(81012, 8101, 42);");
    }
    // A contract of supplier 5 for material 1, valid for `dias` more days.
    static void Contrato(int dias)
    {
        // Freight type, delivery days, condition and place all differ from those of
        // PropostaAnterior, so the source of each term shows in the result. The contract row gives
        // no currency, discount or freight value. Its one item, 91, prices material 1 at 3.5 and
        // leaves material 2 without a contract price.
        Exec(
            "INSERT INTO orbeq_mat.contrato_fornecedor (id_contrato_fornecedor, codigo_fornecedor, "
            "codigo_empresa, data_validade, tipo_frete, prazo_entrega, "
            "id_condicao_pagamento_compra, "
            "sequencial_local_entrega) VALUES (9, 5, 1, trunc(sysdate()) + " +
            std::to_string(dias) +
            ", 'R', 15, 42, 1);"
            "INSERT INTO orbeq_mat.contrato_fornecedor_item (id_contrato_fornecedor_item, "
            "id_contrato_fornecedor, codigo_material, valor_unitario, valor_imposto) VALUES "
            "(91, 9, 1, 3.5, 2)");
    }
    static std::string Novo(const char *colunas)
    {
        // The columns are pasted into the statement as they come, so a caller can pass one long
        // SQL expression that joins several fields into a single text. Supplier 5 is not among the
        // participants of Prepara, so the row exists only after the form has added it.
        return Valor(std::string("SELECT ") + colunas +
                     " FROM orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 80 "
                     "AND codigo_fornecedor = 5");
    }
};

// The terms a new participant enters with, as a table of cases.
struct CasoEntrada {
    // Becomes the last part of the test's name through the generator given to the suite, so it
    // must be unique and hold nothing but letters and digits.
    const char *nome;
    int proposta; // days of validity left of the earlier proposal; 0: none
    int contrato; // days of validity left of the contract; 0: none
    // Fields parted by "|": slot, currency, discount with its type, freight type with its value,
    // delivery days, delivery place, payment condition and days of validity left. A null place,
    // condition or validity reads "-".
    const char *termos;
    // Ids of the payment conditions stored for the new participant, parted by commas, or "-" when
    // it has none.
    const char *formasPagamento;
    // Holds a line for each of the two materials, not just the first: material, quantity, unit
    // price and contract item, with "-" where the price comes from no contract.
    const char *precoMaterial1;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoEntrada. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CasoEntrada &c, std::ostream *os)
{
    *os << c.nome;
}

// Joins the fixture to the case table: every case gets a fresh SetUp and can call Prepara,
// PropostaAnterior and Contrato, while GetParam gives its row of the table.
class Entrada : public ParticipantesCotacao, public testing::WithParamInterface<CasoEntrada> {};

// Supplier 5 is added to process 80 with whatever earlier proposal and contract the case asks for.
// Three queries then compare the whole result with the case: the participant's own row, its
// payment conditions and its material lines.
TEST_P(Entrada, TermsFromProposalOrContract)
{
    const CasoEntrada &c = GetParam();
    Prepara();
    // Zero means that no proposal is written at all, so a proposal ending today cannot be
    // expressed in this table; the same goes for the contract below.
    if (c.proposta != 0)
        PropostaAnterior(c.proposta);
    if (c.contrato != 0)
        Contrato(c.contrato);
    ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
        // Prepara fills slots 1 and 2, so the new supplier must come third. The slots are read
        // again after the insert and before slot 3 is looked at.
        f.InsereFornecedor(1, 5);
        f.OpenQueryFornecedor();
        ASSERT_NE(f.Slot(3), nullptr);
        EXPECT_FALSE(f.Slot(3)->pnlFornecedor->isHidden());
        // A participant just added is still open: its quotation can be closed, but the winner
        // button stays disabled.
        EXPECT_FALSE(f.Slot(3)->btnVencedor->isEnabled());
        EXPECT_TRUE(f.Slot(3)->btnEncerrarCotacao->isEnabled());
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // All terms are joined into one text, so a single comparison covers them and a failure shows
    // the whole row. The validity is turned back into days from today, which makes it comparable
    // with the number the case passed in, for example 10 for the valid proposal.
    EXPECT_EQ(Novo("ordem || '|' || codigo_moeda || '|' || desconto || tipo_desconto || '|' || "
                   "tipo_frete || valor_frete || '|' || prazo_entrega || '|' || "
                   "coalesce(CAST(sequencial_local_entrega AS text), '-') || '|' || "
                   "coalesce(CAST(id_condicao_pagamento_compra AS text), '-') || '|' || "
                   "coalesce(CAST(extract(day from trunc(data_validade) - trunc(sysdate())) AS "
                   "text), '-')"),
              c.termos);
    // string_agg over no rows gives null, which coalesce turns into the "-" of the cases without a
    // valid proposal. The filter on process 80 keeps out the conditions of the earlier proposal
    // itself, which belong to process 81.
    EXPECT_EQ(Valor("SELECT coalesce(string_agg(CAST(p.id_condicao_pagamento_compra AS text), ',' "
                    "ORDER BY 1), '-') FROM orbeq_mat.cotacao_compra_forma_pagar p JOIN "
                    "orbeq_mat.cotacao_compra_fornecedor f USING (id_cotacao_compra_fornecedor) "
                    "WHERE f.id_cotacao_compra = 80 AND f.codigo_fornecedor = 5"),
              c.formasPagamento);
    // One entry for each material line of the new participant. With the valid contract material 1
    // reads 1:10.0000:3.50000:91, while material 2, which the contract does not cover, keeps price
    // zero and "-".
    EXPECT_EQ(
        Valor("SELECT string_agg(m.codigo_material || ':' || m.quantidade_compra || ':' || "
              "m.valor_unitario || ':' || coalesce(CAST(m.id_contrato_fornecedor_item AS "
              "text), '-'), ',' ORDER BY m.codigo_material) FROM "
              "orbeq_mat.cotacao_compra_material m JOIN orbeq_mat.cotacao_compra_fornecedor f "
              "USING (id_cotacao_compra_fornecedor) WHERE f.id_cotacao_compra = 80 AND "
              "f.codigo_fornecedor = 5"),
        c.precoMaterial1);
}

// In contratoValido both sources are in force and mix: currency 2, discount 4.00V, freight value
// 12.00 and conditions 41,42 come from the proposal, while freight type R, 15 days, place 1,
// condition 42 and the 20 days of validity come from the contract. The two expired cases expect
// exactly what a supplier with neither gets: currency 1, no discount, freight C of zero and no
// place, condition or validity.
INSTANTIATE_TEST_SUITE_P(
    Casos, Entrada,
    testing::Values(CasoEntrada{"semPropostaNemContrato", 0, 0, "3|1|0.00P|C0.00|0|-|-|-", "-",
                                "1:10.0000:0.00000:-,2:4.0000:0.00000:-"},
                    CasoEntrada{"propostaValida", 10, 0, "3|2|4.00V|F12.00|7|5|41|10", "41,42",
                                "1:10.0000:0.00000:-,2:4.0000:0.00000:-"},
                    CasoEntrada{"propostaVencida", -1, 0, "3|1|0.00P|C0.00|0|-|-|-", "-",
                                "1:10.0000:0.00000:-,2:4.0000:0.00000:-"},
                    CasoEntrada{"contratoValido", 10, 20, "3|2|4.00V|R12.00|15|1|42|20", "41,42",
                                "1:10.0000:3.50000:91,2:4.0000:0.00000:-"},
                    CasoEntrada{"contratoVencido", 0, -1, "3|1|0.00P|C0.00|0|-|-|-", "-",
                                "1:10.0000:0.00000:-,2:4.0000:0.00000:-"}),
    [](const testing::TestParamInfo<CasoEntrada> &info) { return std::string(info.param.nome); });

// A supplier who already takes part changes nothing: no second row, no new slot.
TEST_F(ParticipantesCotacao, SupplierAlreadyInChangesNothing)
{
    Prepara();
    ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
        // Supplier 2 already holds slot 2 from Prepara, so a slot 3 could only come from entering
        // it twice.
        f.InsereFornecedor(1, 2);
        EXPECT_EQ(f.Slot(3), nullptr);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra_fornecedor "
                       "WHERE id_cotacao_compra = 80"),
              2);
}

// Removing the second of three: the third becomes slot 2, and nothing of the removed one stays.
TEST_F(ParticipantesCotacao, RemovingRenumbersTheOthers)
{
    Prepara();
    ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
        f.InsereFornecedor(1, 5);
        f.OpenQueryFornecedor();
        // Registered before the click, because the click opens the question and needs its answer
        // before it returns.
        dialogs->Expect(Message::Confirmation, "Deseja excluir o participante FORNECEDOR 2 LTDA ?")
            .Answer(vex::platform::mrYes);
        f.Slot(2)->btnExcluiFornecedor->click();
        dialogs->Verify();
        EXPECT_FALSE(f.Slot(2)->pnlFornecedor->isHidden());
        // The panel of a slot no longer used stays in existence and is hidden, so Slot(3) is still
        // a valid pointer here. A slot that was never needed gives nullptr instead, as the tests
        // that add nobody check.
        EXPECT_TRUE(f.Slot(3)->pnlFornecedor->isHidden());
        EXPECT_EQ(f.Slot(2)->txtRazaoFornecedor->text(), "FORN 5");
        // The material dataset has a VALOR_TOTAL_n column for each slot, so with two participants
        // left the third column must be gone as well.
        EXPECT_EQ(f.Q_Material->FindField("VALOR_TOTAL_3"), nullptr);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    EXPECT_EQ(Valor("SELECT string_agg(codigo_fornecedor || ':' || ordem, ',' ORDER BY ordem) "
                    "FROM orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 80"),
              "1:1,5:2");
    // The id has to be that of the removed supplier's row. The row that now has ordem 2 belongs to
    // supplier 5, which has material lines of its own.
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra_material "
                       "WHERE id_cotacao_compra_fornecedor = " +
                       IdParticipante(80, 2)),
              0);
}

// An open participant's freight value is open to typing only for freight paid by the addressee,
// decided on the freight read each time the slots are read again: a slot whose freight changed
// in between follows its new freight, not the one its controls showed before.
TEST_F(ParticipantesCotacao, FreightValueFollowsTheFreightReadAgain)
{
    Prepara();
    const struct {
        const char *label;
        const char *antes;
        const char *depois;
        bool habilitado;
    } cases[] = {
        {"addressee after issuer", "C", "F", true},
        {"issuer after addressee", "F", "C", false},
        {"to collect after addressee", "F", "R", false},
    };
    // Writes straight to the database, for both participants of the process, so the form learns of
    // the new freight only when it reads the slots again.
    const auto frete = [](const char *tipo) {
        Exec(std::string("UPDATE orbeq_mat.cotacao_compra_fornecedor SET tipo_frete = '") + tipo +
             "' WHERE id_cotacao_compra = 80");
    };
    ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.label);
            frete(c.antes);
            // This first reading puts the controls in the state of the earlier freight, so a
            // decision based on the controls instead of the new row would show. Going from F to C,
            // for example, the value box is enabled here and must be disabled after the second
            // reading.
            f.OpenQueryFornecedor();
            frete(c.depois);
            f.OpenQueryFornecedor();
            for (int n : {1, 2}) {
                SCOPED_TRACE(n);
                EXPECT_EQ(f.Slot(n)->rdgFretePorConta->Value(), c.depois);
                EXPECT_EQ(f.Slot(n)->edtValorFrete->isEnabled(), c.habilitado);
            }
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// Failures leave nothing half-written: a refused material row while adding leaves no
// participant; a refused renumbering while removing keeps the participant and the slots.
TEST_F(ParticipantesCotacao, FailuresLeaveNothingHalfWritten)
{
    Prepara();
    PropostaAnterior(10);
    // The triggers are created after Prepara, which needs to write material lines itself. One
    // refuses new material lines and so breaks the adding; the other refuses updates of ordem and
    // so breaks the renumbering. The earlier proposal gives the new participant payment conditions
    // to copy, which must disappear too.
    Exec("CREATE FUNCTION orbeq_mat.recusa_teste() RETURNS trigger LANGUAGE plpgsql AS $$ "
         "BEGIN RAISE EXCEPTION 'recusado no teste'; END $$;"
         "CREATE TRIGGER recusa_linha_teste BEFORE INSERT ON orbeq_mat.cotacao_compra_material "
         "FOR EACH ROW EXECUTE FUNCTION orbeq_mat.recusa_teste();"
         "CREATE TRIGGER recusa_ordem_teste BEFORE UPDATE OF ordem ON "
         "orbeq_mat.cotacao_compra_fornecedor FOR EACH ROW EXECUTE FUNCTION "
         "orbeq_mat.recusa_teste()");
    // Runs on every way out of the test, a failed assertion included. Left in place, the triggers
    // would make later tests on the same database fail. The function goes last because the
    // triggers depend on it.
    const auto remove = qScopeGuard([] {
        SuiteDatabase::Get().Admin().Exec(
            "DROP TRIGGER recusa_linha_teste ON orbeq_mat.cotacao_compra_material;"
            "DROP TRIGGER recusa_ordem_teste ON orbeq_mat.cotacao_compra_fornecedor;"
            "DROP FUNCTION orbeq_mat.recusa_teste()");
    });
    ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
        EXPECT_THROW(f.InsereFornecedor(1, 5), vex::platform::Exception);
        EXPECT_EQ(f.Slot(3), nullptr);
        dialogs->Expect(Message::Confirmation, "Deseja excluir o participante FORN 1 ?")
            .Answer(vex::platform::mrYes);
        // Participant 1 is chosen because its removal forces participant 2 to be renumbered, which
        // the trigger refuses; removing the last one would leave nothing to renumber. The method
        // is called directly, not through the button, so that the exception reaches EXPECT_THROW.
        EXPECT_THROW(f.ExcluiParticipante(1), vex::platform::Exception);
        dialogs->Verify();
        EXPECT_FALSE(f.Slot(1)->pnlFornecedor->isHidden());
        EXPECT_FALSE(f.Slot(1)->Q_Fornecedor->IsEmpty());
    });
    EXPECT_EQ(Valor("SELECT string_agg(codigo_fornecedor || ':' || ordem, ',' ORDER BY ordem) "
                    "FROM orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 80"),
              "1:1,2:2");
    // Counts process 80 alone: conditions 41 and 42 of the earlier proposal remain in process 81,
    // and a copy of them left here would mean the refused entry was only partly undone.
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra_forma_pagar p JOIN "
                       "orbeq_mat.cotacao_compra_fornecedor f USING (id_cotacao_compra_fornecedor) "
                       "WHERE f.id_cotacao_compra = 80"),
              0);
}

// Once another user determined the winners, adding and removing are refused and nothing changes.
TEST_F(ParticipantesCotacao, RefusedOnceWinnersExist)
{
    Prepara();
    ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
        // Written while the form is already open, so nothing the form has read so far shows a
        // winner. The refusals below must therefore come from looking at the database again at the
        // moment of adding or removing.
        Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 "
             "WHERE id_cotacao_compra_fornecedor = " +
             IdParticipante(80, 1));
        const QString mensagem = QStringLiteral(
            "O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente neste "
            "Processo de Compra para Atualizar sua tela! ");
        dialogs->Expect(Message::Error, mensagem);
        EXPECT_THROW(f.InsereFornecedor(1, 5), vex::platform::EAbort);
        // The removal asks first and checks afterwards, so the question and the error are expected
        // in that order. Participant 2 has no winning material itself: one winner anywhere in the
        // process is enough to refuse.
        dialogs->Expect(Message::Confirmation, "Deseja excluir o participante FORNECEDOR 2 LTDA ?")
            .Answer(vex::platform::mrYes);
        dialogs->Expect(Message::Error, mensagem);
        f.Slot(2)->btnExcluiFornecedor->click();
        dialogs->Verify();
    });
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra_fornecedor "
                       "WHERE id_cotacao_compra = 80"),
              2);
}

// VerificaHologBRCFornecedor: -1 without a supplier, 0 without a homologation in force (the
// newest decides), else its id.
TEST_F(ParticipantesCotacao, HomologationInForce)
{
    Prepara();
    // Supplier 1 has an expired homologation and a current one, so the answer is 2. Supplier 2 is
    // covered today by 3, but the newer 4 begins in 100 days and decides, so the answer is 0.
    // Supplier 3 has none and also gives 0.
    Exec("TRUNCATE orbeq_mat.brc_homolog_fornecedor;"
         "INSERT INTO orbeq_mat.brc_homolog_fornecedor (id_homolog_fornecedor, codigo_fornecedor, "
         "data_inicial, data_final) VALUES (1, 1, trunc(sysdate()) - 100, trunc(sysdate()) - 50), "
         "(2, 1, trunc(sysdate()) - 10, trunc(sysdate()) + 10), "
         "(3, 2, trunc(sysdate()) - 100, trunc(sysdate()) + 100), "
         "(4, 2, trunc(sysdate()) + 100, trunc(sysdate()) + 200)");
    ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
        EXPECT_EQ(f.VerificaHologBRCFornecedor(0), -1);
        EXPECT_EQ(f.VerificaHologBRCFornecedor(1), 2);
        EXPECT_EQ(f.VerificaHologBRCFornecedor(2), 0);
        EXPECT_EQ(f.VerificaHologBRCFornecedor(3), 0);
        // Each slot panel carries its supplier's homologation.
        EXPECT_EQ(f.Slot(1)->pnlFornecedor->property("Tag").toInt(), 2);
        EXPECT_EQ(f.Slot(2)->pnlFornecedor->property("Tag").toInt(), 0);
    });
}

// The slots are shown from one reading for all of them: each slot's participant, its payment
// conditions and its homologation are what the slot's own statements read alone, field by field,
// for participants of every kind and a slot left without its participant.
TEST_F(ParticipantesCotacao, SlotsReadTogetherReadWhatEachReadsAlone)
{
    // The fourth participant is moved to ordem 5 below, which leaves slot 4 empty between two
    // filled ones. Conditions 43 and 44 belong to supplier 3, whose list therefore has 6 entries
    // against 4 for the others; 45 belongs to supplier 9, who takes no part, and must show up
    // nowhere.
    NovoProcesso(82, 4);
    Solicitacao(82, 821, 1, "10");
    GeraLinhas(82);
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET codigo_moeda = 2, "
         "id_condicao_pagamento_compra = 41, sequencial_local_entrega = 5, tipo_desconto = 'P', "
         "desconto = 3, observacao = 'OBS', encerrada = 1 "
         "WHERE id_cotacao_compra = 82 AND ordem = 2;"
         "UPDATE orbeq_mat.cotacao_compra_fornecedor SET ordem = 5 "
         "WHERE id_cotacao_compra = 82 AND ordem = 4;"
         "INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, "
         "descricao, desconto, codigo_fornecedor) VALUES (43, '14 DIAS', 1, 3), "
         "(44, '07 DIAS', 0, 3), (45, '90 DIAS', 0, 9) ON CONFLICT DO NOTHING;"
         "TRUNCATE orbeq_mat.brc_homolog_fornecedor;"
         "INSERT INTO orbeq_mat.brc_homolog_fornecedor (id_homolog_fornecedor, codigo_fornecedor, "
         "data_inicial, data_final) VALUES (11, 1, trunc(sysdate()) - 10, trunc(sysdate()) + 10), "
         "(12, 1, trunc(sysdate()) - 100, trunc(sysdate()) - 50), "
         "(13, 2, trunc(sysdate()) - 100, trunc(sysdate()) - 1), "
         "(14, 3, trunc(sysdate()) - 100, trunc(sysdate()) + 100), "
         "(15, 3, trunc(sysdate()) + 100, trunc(sysdate()) + 200)");
    // The rows of a dataset as text, field by field, with the fields' names and kinds.
    const auto retrato = [](vex::platform::Dataset &d) {
        std::string texto;
        // The heading line holds each field's name, type, size and a "!" when it is required, so
        // two datasets with equal values but different field definitions still compare as
        // different.
        for (const vex::platform::Field *campo : d.Fields())
            texto += campo->FieldName().toStdString() + ':' +
                     std::to_string(int(campo->DataType())) + ':' + std::to_string(campo->Size()) +
                     (campo->Required() ? "!" : "") + ' ';
        texto += '\n';
        for (int linha = 0; linha < d.RecordCount(); ++linha) {
            for (int i = 0; i < d.FieldCount(); ++i) {
                const Variant v = d.ValueAt(linha, i);
                // Null is written as a word of its own, so it cannot pass for an empty text.
                texto += v.IsNull() ? "null" : v.AsString().toStdString();
                texto += '|';
            }
            texto += '\n';
        }
        return texto;
    };
    ComDetalhe(82, [&](TF_CotacaoCompraDetalhe &f) {
        const struct {
            const char *rotulo;
            int slot;
            int linhas;    // the participant's rows
            int condicoes; // the conditions it may be given
            // The homologation in force, or 0 for none. It is not compared for the slot without a
            // participant, which has no supplier to ask about.
            int homologacao;
        } casos[] = {
            {"an open participant, homologated", 1, 1, 4, 11},
            {"a closed one in dollars, its homologation expired", 2, 1, 4, 0},
            {"one with conditions of its own, its newest homologation not begun", 3, 1, 6, 0},
            {"a slot without its participant", 4, 0, 4, 0},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.rotulo);
            SlotFornecedor *s = f.Slot(c.slot);
            ASSERT_NE(s, nullptr);
            // The same statement is run in a query of its own, on the slot's database and with the
            // slot's number as ordem. For slot 4 it finds no row, and the dataset filled by the
            // joint reading must then be empty too, with the same fields.
            vex::platform::Query participante;
            participante.SetDatabaseName(s->Q_Fornecedor->DatabaseName());
            participante.SQL.SetText(QString::fromUtf8(SqlFornecedor));
            participante.ParamByName("ano_processo").SetValue(Variant(AnoTeste));
            participante.ParamByName("numero_processo").SetValue(Variant(82));
            participante.ParamByName("ordem").SetValue(Variant(c.slot));
            participante.Open();
            EXPECT_EQ(s->Q_Fornecedor->RecordCount(), c.linhas);
            EXPECT_EQ(retrato(*s->Q_Fornecedor), retrato(participante));

            vex::platform::Query condicoes;
            condicoes.SetDatabaseName(s->Q_PrazoPagamento->DatabaseName());
            condicoes.SQL.SetText(QString::fromUtf8(SqlPrazoPagamento));
            // An empty slot has no supplier code to pass, so the parameter is null and the four
            // conditions tied to no supplier are expected. For a filled slot the code comes from
            // the query read alone, not from the slot being checked.
            condicoes.ParamByName("codigo_fornecedor")
                .SetValue(c.linhas ? participante.FieldByName("CODIGO_FORNECEDOR")->Value()
                                   : Variant());
            condicoes.Open();
            EXPECT_EQ(s->Q_PrazoPagamento->RecordCount(), c.condicoes);
            EXPECT_EQ(retrato(*s->Q_PrazoPagamento), retrato(condicoes));

            if (c.linhas) {
                EXPECT_EQ(s->pnlFornecedor->property("Tag").toInt(), c.homologacao);
                EXPECT_EQ(f.VerificaHologBRCFornecedor(
                              participante.FieldByName("CODIGO_FORNECEDOR")->AsFloat()),
                          c.homologacao);
            }
        }
        // A slot opened alone afterwards runs its own statement again.
        Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET observacao = 'NOVA' "
             "WHERE id_cotacao_compra = 82 AND ordem = 1");
        // The row was changed after the joint reading, so reopening must not serve the rows handed
        // over earlier: those still have the old observation.
        f.Slot(1)->Q_Fornecedor->Close();
        f.Slot(1)->Q_Fornecedor->Open();
        EXPECT_EQ(f.Slot(1)->Q_Fornecedor->FieldByName("OBSERVACAO")->AsString(), "NOVA");
    });
}

// A participant's document: a binary file's round trip through the database into a private
// folder, a name that never leads outside it, a program never opened, and a failed upload that
// keeps what was stored.
TEST_F(ParticipantesCotacao, AttachedDocument)
{
    Prepara();
    QTemporaryDir origem;
    ASSERT_TRUE(origem.isValid());
    QByteArray binario;
    // Every byte value from 0 to 255 appears twice. Zero bytes and values above 127 would be cut
    // or altered wherever the content was handled as text.
    for (int i = 0; i < 512; ++i)
        binario.append(char(i % 256));
    const QString arquivo = origem.filePath("proposta.pdf");
    {
        // The inner scope closes the file, so all 512 bytes are on disk before the form reads it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(binario);
    }
    ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
        SlotFornecedor *s = f.Slot(1);
        EXPECT_EQ(s->Q_Fornecedor->FieldByName("NOME_ANEXO")->DisplayText(), "Nenhum");
        dialogs->ExpectOpenFile().Answer(arquivo);
        s->btnAdicDocumento->click();
        dialogs->Verify();
        EXPECT_EQ(s->Q_Fornecedor->FieldByName("NOME_ANEXO")->AsString(), "proposta.pdf");

        s->Q_Fornecedor->Post();
        f.VisualizarDocumentoFornecedor(1);
        ASSERT_EQ(dialogs->OpenedDocuments().size(), 1);
        const QString aberto = dialogs->OpenedDocuments().first();
        EXPECT_EQ(QFileInfo(aberto).fileName(), "proposta.pdf");
        // The mask picks out reading by the group and reading and writing by others; an empty
        // result means the folder grants none of these.
        EXPECT_EQ(QFileInfo(QFileInfo(aberto).path()).permissions() &
                      (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
        QFile lido(aberto);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        EXPECT_EQ(lido.readAll(), binario);
        const QString pasta = QFileInfo(aberto).path();

        // Names stored by others never lead outside the folder; programs are not opened.
        const auto guardaNome = [&](const char *nome) {
            // Pending edits are dropped first, then the name is written directly to the database
            // and the slots are read again. The form thus meets the name as one stored by somebody
            // else, without the checks made when a file is attached.
            s->Q_Fornecedor->Cancel();
            Exec(std::string("UPDATE orbeq_mat.cotacao_compra_fornecedor SET nome_anexo = '") +
                 nome + "' WHERE id_cotacao_compra_fornecedor = " + IdParticipante(80, 1));
            f.OpenQueryFornecedor();
        };
        // The directory parts are dropped and only the last part of the name is used: the file is
        // opened as fora.pdf in the same folder as the first document.
        guardaNome("../../fora.pdf");
        f.VisualizarDocumentoFornecedor(1);
        ASSERT_EQ(dialogs->OpenedDocuments().size(), 2);
        EXPECT_EQ(dialogs->OpenedDocuments().at(1), pasta + "/fora.pdf");
        guardaNome("instala.sh");
        dialogs->Expect(Message::Error, "O arquivo instala.sh é um programa ou script e não pode "
                                        "ser anexado nem aberto.");
        EXPECT_THROW(f.VisualizarDocumentoFornecedor(1), vex::platform::EAbort);
        dialogs->Verify();
        // Being no program is not enough: an extension not known as a document is refused too,
        // with a message of its own. The count of opened documents below stays at 2 after both
        // refusals.
        guardaNome("planilha.xyz");
        dialogs->Expect(Message::Error,
                        "O arquivo planilha.xyz não é um documento e não será aberto.");
        EXPECT_THROW(f.VisualizarDocumentoFornecedor(1), vex::platform::EAbort);
        dialogs->Verify();
        EXPECT_EQ(dialogs->OpenedDocuments().size(), 2);

        // A failed upload keeps the stored name and content.
        guardaNome("proposta.pdf");
        // The trigger fires on updates that set the anexo column, so the upload fails inside the
        // database. The name is set back to proposta.pdf beforehand, to have a known value to
        // compare with after the failure.
        Exec("CREATE FUNCTION orbeq_mat.recusa_anexo_teste() RETURNS trigger LANGUAGE plpgsql AS "
             "$$ BEGIN RAISE EXCEPTION 'anexo recusado'; END $$;"
             "CREATE TRIGGER recusa_anexo_teste BEFORE UPDATE OF anexo ON "
             "orbeq_mat.cotacao_compra_fornecedor FOR EACH ROW EXECUTE FUNCTION "
             "orbeq_mat.recusa_anexo_teste()");
        const auto remove = qScopeGuard([] {
            SuiteDatabase::Get().Admin().Exec(
                "DROP TRIGGER recusa_anexo_teste ON orbeq_mat.cotacao_compra_fornecedor;"
                "DROP FUNCTION orbeq_mat.recusa_anexo_teste()");
        });
        dialogs->ExpectOpenFile().Answer(arquivo);
        // The database's own text follows the form's sentence directly, with no space between
        // them. The failure is reported through this dialog and so adds nothing to erros.
        dialogs->Expect(Message::Error,
                        "Erro ao Anexar o Arquivo. Por favor verifique.anexo recusado");
        s->btnAdicDocumento->click();
        dialogs->Verify();
        EXPECT_EQ(s->Q_Fornecedor->FieldByName("NOME_ANEXO")->AsString(), "proposta.pdf");
        EXPECT_EQ(erros.size(), 0);
    });
    // The 512 bytes are those of the first upload, since the second one was refused.
    EXPECT_EQ(Valor("SELECT nome_anexo || ':' || length(anexo) FROM "
                    "orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = " +
                    IdParticipante(80, 1)),
              "proposta.pdf:512");
}

// The documents viewed go into a folder of their own for each showing of the form, made private
// and removed with what it holds when the form closes; no folder of a fixed name is used.
TEST_F(ParticipantesCotacao, ViewedDocumentsGoWithTheForm)
{
    Prepara();
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET nome_anexo = 'proposta.pdf', "
         "anexo = '%PDF-1.4 proposta' WHERE id_cotacao_compra_fornecedor = " +
         IdParticipante(80, 1));
    // The fixed path, built from the temporary folder and the user's id, that a viewed document
    // must not be placed in.
    const QString fixa =
        QDir::tempPath() + "/vex-anexos-" + QString::number(static_cast<qulonglong>(getuid()));
    QStringList pastas;
    for (int vez = 0; vez < 2; ++vez) {
        ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
            // The list of opened documents goes on growing over both showings, so the positions
            // are taken relative to its size at the start of this one.
            const qsizetype antes = dialogs->OpenedDocuments().size();
            f.VisualizarDocumentoFornecedor(1);
            f.VisualizarDocumentoFornecedor(1);
            ASSERT_EQ(dialogs->OpenedDocuments().size(), antes + 2);
            const QString aberto = dialogs->OpenedDocuments().last();
            // Viewing again within one showing replaces the file in the same folder.
            EXPECT_EQ(dialogs->OpenedDocuments().at(antes), aberto);
            QFile lido(aberto);
            ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
            EXPECT_EQ(lido.readAll(), QByteArray("%PDF-1.4 proposta"));
            pastas << QFileInfo(aberto).path();
            EXPECT_NE(pastas.last(), fixa);
            EXPECT_TRUE(QFileInfo(pastas.last()).isDir());
        });
        // A failed ASSERT inside the callback leaves the callback and not the test. This makes
        // sure a folder was recorded in this showing before last() is used on the list.
        ASSERT_EQ(pastas.size(), vez + 1);
        // ComDetalhe has returned, so the form is closed and its folder must be gone together with
        // the document in it.
        EXPECT_FALSE(QFileInfo::exists(pastas.last())) << pastas.last().toStdString();
    }
    EXPECT_NE(pastas.at(0), pastas.at(1));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

} // namespace

namespace {

// Fixture for the window where participants are chosen. It gives suppliers 1 to 10 distinct
// situations, so each of them shows up, or stays away, for one known reason.
class EscolhaParticipantes : public ParticipantesCotacao {
protected:
    void SetUp() override
    {
        ParticipantesCotacao::SetUp();
        // Suppliers 1..10 with entities; 8 blocked, 5's entity inactive, 6 registered for
        // material 1, 7 for the group of material 1.
        Exec("DELETE FROM orbeq_ven.entidade WHERE id_entidade BETWEEN 1001 AND 1010;"
             "INSERT INTO orbeq_ven.entidade (id_entidade, codigo_entidade, nome, ativa, "
             "tipo_pessoa) "
             "SELECT 1000 + k, 1000 + k, 'ENTIDADE ' || k, CASE WHEN k = 5 THEN 0 ELSE 1 END, 'J' "
             "FROM generate_series(1, 10) k;"
             "UPDATE orbeq_mat.fornecedor SET id_entidade = 1000 + codigo_fornecedor, bloqueado = "
             "CASE WHEN codigo_fornecedor = 8 THEN 1 ELSE 0 END, cgc = CASE codigo_fornecedor "
             "WHEN 9 THEN '12.345.678/0001-90' END WHERE codigo_fornecedor <= 10;"
             "UPDATE orbeq_mat.fornecedor SET razao_social = 'O''BRIEN 100% LTDA' "
             "WHERE codigo_fornecedor = 4;"
             "TRUNCATE orbeq_mat.material_fornecedor, orbeq_mat.grupo_fornecedor;"
             "INSERT INTO orbeq_mat.material_fornecedor (codigo_material, codigo_fornecedor) "
             "VALUES (1, 6);"
             "INSERT INTO orbeq_mat.grupo_fornecedor (codigo_familia, codigo_grupo, "
             "codigo_fornecedor) "
             "VALUES (1, 1, 7)");
    }
    void TearDown() override
    {
        // Undoes what SetUp wrote on suppliers 1 to 10, whose names other tests expect in their
        // messages. A further column changed in SetUp has to be set back here as well.
        Exec("UPDATE orbeq_mat.fornecedor SET id_entidade = NULL, bloqueado = 0, cgc = NULL, "
             "razao_social = 'FORNECEDOR ' || codigo_fornecedor || ' LTDA' "
             "WHERE codigo_fornecedor <= 10");
        ParticipantesCotacao::TearDown();
    }
    // The codes are sorted, so comparisons do not depend on the order the grid shows. It reads the
    // rows by position, and a query without rows gives an empty list.
    static std::vector<long long> Codigos(vex::platform::Query &q)
    {
        std::vector<long long> codigos;
        for (int linha = 0; linha < q.RecordCount(); ++linha)
            codigos.push_back(q.ValueAt(linha, q.FieldByName("Fornecedor")).AsInteger());
        std::sort(codigos.begin(), codigos.end());
        return codigos;
    }
    // Adds the rows to whatever is already selected, as the flags do not include clearing. A
    // caller that wants a new choice clears the selection first.
    static void Seleciona(vex::platform::DBGrid *grade, const std::vector<long long> &codigos)
    {
        vex::platform::Dataset *q = grade->DataSet();
        for (long long codigo : codigos) {
            const int linha = q->FindRow("Fornecedor", {Variant(codigo)});
            // FindRow gives a negative number when the supplier is not in the list. The assertion
            // then ends this helper only; the calling test goes on with the rows selected so far.
            ASSERT_GE(linha, 0) << codigo;
            grade->View()->selectionModel()->select(grade->Model()->index(linha, 0),
                                                    QItemSelectionModel::Select |
                                                        QItemSelectionModel::Rows);
        }
    }
};

// The suggested suppliers (by material and by group) are only under "Sugeridos"; participants
// and blocked suppliers are in neither list; searches take the typed value as a parameter,
// quotes and "%" included, and a tax number by its digits.
TEST_F(EscolhaParticipantes, ListsAndSearches)
{
    Prepara();
    ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
        // The callback runs while the window is open, within the click on btnAdicionaFornecedor
        // further down. It has to close the window itself, here with B_Cancela, for that click to
        // return.
        dialogs->ExpectModal<TF_CotacaoCompraDetalheParticipante>(
            [&](TF_CotacaoCompraDetalheParticipante &p) {
                EXPECT_EQ(p.windowTitle(), "Adiciona Participante na Cotação de Compra");
                // Supplier 6 is suggested by material and 7 by group. Of the ten, the other list
                // leaves out participants 1 and 2, the suggested 6 and 7 and the blocked 8.
                // Supplier 5 stays in it although its entity is inactive: that is refused only
                // when it is chosen.
                EXPECT_EQ(Codigos(*p.Q_Sugerido), (std::vector<long long>{6, 7}));
                EXPECT_EQ(Codigos(*p.Q_Todos), (std::vector<long long>{3, 4, 5, 9, 10}));

                p.ComboBox3->setCurrentIndex(1);
                p.ComboBox4->setCurrentIndex(0);
                // The text starts after the first letter of supplier 4's name and stops before its
                // end, so this choice of search finds it anywhere within the name.
                p.Word_Search2->setText("'BRIEN 100%");
                p.PesquisaTodos();
                EXPECT_EQ(Codigos(*p.Q_Todos), (std::vector<long long>{4}));

                p.ComboBox3->setCurrentIndex(3);
                p.ComboBox4->setCurrentIndex(1);
                // Supplier 9 is the only one of the ten given a tax number by SetUp; the digits
                // 12345 match the beginning of it.
                p.Word_Search2->setText("12.345");
                p.PesquisaTodos();
                EXPECT_EQ(Codigos(*p.Q_Todos), (std::vector<long long>{9}));
                EXPECT_EQ(p.Q_Todos->FieldByName("CNPJ_FORMATADO")->AsString(),
                          "12.345.678/0001-90");

                p.ComboBox1->setCurrentIndex(0);
                p.ComboBox2->setCurrentIndex(3);
                p.Word_Search1->setText("7");
                p.PesquisaSugeridos();
                EXPECT_EQ(Codigos(*p.Q_Sugerido), (std::vector<long long>{7}));

                // With the search text empty the list holds its five suppliers again, ready to be
                // sorted.
                p.ComboBox3->setCurrentIndex(1);
                p.ComboBox4->setCurrentIndex(0);
                p.Word_Search2->clear();
                p.PesquisaTodos();
                // Sorts by company name. Four names begin with FORNECEDOR and supplier 4's begins
                // with O, so it must come last. The first row is compared by its first 11
                // characters alone, leaving open which of the four it is.
                p.Ordena(p.DBGrid2, 1);
                QStringList razoes;
                for (int linha = 0; linha < p.Q_Todos->RecordCount(); ++linha)
                    razoes << p.Q_Todos->ValueAt(linha, p.Q_Todos->FieldByName("Razão Social"))
                                  .AsString();
                EXPECT_EQ(razoes.size(), 5);
                EXPECT_EQ(razoes.last(), "O'BRIEN 100% LTDA");
                EXPECT_EQ(razoes.first().left(11), "FORNECEDOR ");
                p.B_Cancela->click();
            });
        f.btnAdicionaFornecedor->click();
        dialogs->Verify();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// Three chosen with the second inactive (in the grid's order): the first is added, the second
// refused with its message, the third not added, and the dialog stays open; the form shows the one
// added.
TEST_F(EscolhaParticipantes, InactiveSupplierEndsTheRun)
{
    Prepara();
    ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
        dialogs->ExpectModal<TF_CotacaoCompraDetalheParticipante>(
            [&](TF_CotacaoCompraDetalheParticipante &p) {
                // Confirming with nothing selected gives a message and leaves the window open, so
                // the same window serves for the real choice afterwards.
                dialogs->Expect(Message::Error, "Selecione pelo menos um Fornecedor");
                p.B_OK->click();
                // Sorting by the first column puts the chosen rows in the order 3, 5, 9. The
                // inactive supplier 5 is then in the middle, with one before it to be added and
                // one after it to be left out.
                p.Ordena(p.DBGrid2, 0);
                Seleciona(p.DBGrid2, {3, 5, 9});
                dialogs->Expect(Message::Error,
                                "Atenção! Esse Fornecedor encontra-se inativado no Sistema. "
                                "Verificar o Cadastro de Entidades! ");
                p.B_OK->click();
                // No modal result means that the window did not close on the refusal. B_Cancela
                // closes it next, and supplier 3 must still appear on the form although the window
                // was left by cancelling.
                EXPECT_EQ(p.ModalResult(), vex::platform::mrNone);
                p.B_Cancela->click();
            });
        f.btnAdicionaFornecedor->click();
        dialogs->Verify();
        ASSERT_NE(f.Slot(3), nullptr);
        EXPECT_FALSE(f.Slot(3)->pnlFornecedor->isHidden());
        EXPECT_EQ(f.Slot(3)->txtRazaoFornecedor->text(), "FORN 3");
        EXPECT_NE(f.Q_Material->FindField("VALOR_TOTAL_3"), nullptr);
    });
    EXPECT_EQ(Valor("SELECT string_agg(codigo_fornecedor || ':' || ordem, ',' ORDER BY ordem) "
                    "FROM orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 80"),
              "1:1,2:2,3:3");
}

// With BRC-tracked items a supplier without a homologation in force is refused before any
// material type is looked at; one whose homologation lacks a type is refused naming it.
TEST_F(EscolhaParticipantes, BrcHomologationChecks)
{
    // Material 4 gets type 1 and the company is set to use the BRC rules. Supplier 9 is given a
    // homologation running 30 more days but no material types under it, while supplier 3 has no
    // homologation, so each meets a different refusal.
    Exec("INSERT INTO orbeq_mat.brc_tipo_material VALUES (1, 'EMBALAGEM') ON CONFLICT DO NOTHING;"
         "UPDATE orbeq_mat.material SET id_tipo_material_brc = 1 WHERE codigo_material = 4;"
         "INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, "
         "utiliza_normativa_brc) VALUES (1, 1, 1);"
         "TRUNCATE orbeq_mat.brc_homolog_fornecedor, orbeq_mat.brc_homolog_fornec_material;"
         "INSERT INTO orbeq_mat.brc_homolog_fornecedor (id_homolog_fornecedor, codigo_fornecedor, "
         "data_final) VALUES (50, 9, trunc(sysdate()) + 30)");
    // The material row outlasts this test, so its type is taken away again on every way out.
    const auto restaura = qScopeGuard([] {
        SuiteDatabase::Get().Admin().Exec(
            "UPDATE orbeq_mat.material SET id_tipo_material_brc = NULL WHERE codigo_material = 4");
    });
    NovoProcesso(82, 1);
    Solicitacao(82, 821, 4);
    GeraLinhas(82);
    ComDetalhe(82, [&](TF_CotacaoCompraDetalhe &f) {
        dialogs->ExpectModal<TF_CotacaoCompraDetalheParticipante>(
            [&](TF_CotacaoCompraDetalheParticipante &p) {
                Seleciona(p.DBGrid2, {3});
                dialogs->Expect(Message::Error, "ATENÇÃO! O Fornecedor não possui homologação "
                                                "BRC vigente. Por favor verifique.");
                p.B_OK->click();
                // Seleciona only adds rows: with supplier 3 still selected, its missing
                // homologation could be reported again instead of supplier 9's missing type.
                p.DBGrid2->View()->clearSelection();
                Seleciona(p.DBGrid2, {9});
                dialogs->Expect(Message::Error,
                                "ATENÇÃO! O Tipo de Material 1 - EMBALAGEM não está homologado "
                                "para o fornecedor 9 - FORNECEDOR 9 LTDA. Por favor verifique.");
                p.B_OK->click();
                p.B_Cancela->click();
            });
        f.btnAdicionaFornecedor->click();
        dialogs->Verify();
    });
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.cotacao_compra_fornecedor "
                       "WHERE id_cotacao_compra = 82"),
              1);
}

} // namespace

namespace {

// The result of a statement sent without waiting, once it is done.
std::string Resultado(PGconn *conexao)
{
    std::string valor;
    // Reads until PQgetResult gives null, which libpq requires before the connection can take
    // another command. An error's text is returned in place of the value, so a failing statement
    // shows its reason in the comparison. Each result has to be released with PQclear.
    while (PGresult *r = PQgetResult(conexao)) {
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
            valor = PQgetvalue(r, 0, 0);
        else if (PQresultStatus(r) != PGRES_COMMAND_OK)
            valor = PQresultErrorMessage(r);
        PQclear(r);
    }
    return valor;
}

// Two sessions adding to one quotation at once: different suppliers get consecutive slots, the
// same supplier becomes one participant.
TEST_F(ParticipantesCotacao, TwoSessionsAddingAtOnce)
{
    Prepara();
    // Each side needs a connection of its own, since a transaction belongs to one session and the
    // two must be open together.
    auto primeira = SuiteDatabase::Get().Connect();
    auto segunda = SuiteDatabase::Get().Connect();
    // The caller supplies the id of the new row. The statement answers "1" when the supplier was
    // added and "0" when it already took part.
    const auto insere = [](int id, int fornecedor) {
        return "SELECT orbeq_mat.insere_fornecedor_cotacao(" + std::to_string(id) + ", 80, " +
               std::to_string(fornecedor) + ", 3, 1, 1)";
    };
    // The first session adds its supplier and keeps the transaction open while the second tries
    // the same. The ids start from 9100 and 9200, so they differ even for the same supplier, and a
    // refusal cannot come from a repeated key.
    const auto concorrem = [&](int fornecedorA, int fornecedorB) -> std::string {
        primeira->Exec("BEGIN");
        EXPECT_EQ(primeira->Value(insere(9100 + fornecedorA, fornecedorA)), "1");
        // Sent without waiting for the answer: a blocking call would hold up this thread, which is
        // also the one that must commit the first session.
        EXPECT_EQ(PQsendQuery(*segunda, insere(9200 + fornecedorB, fornecedorB).c_str()), 1);
        // The second waits on the quotation's lock until the first commits.
        QThread::msleep(200);
        // PQisBusy judges by the input already taken in, so PQconsumeInput has to come before it.
        // Busy here shows that the second session has no answer yet and is really waiting.
        PQconsumeInput(*segunda);
        EXPECT_EQ(PQisBusy(*segunda), 1);
        primeira->Exec("COMMIT");
        return Resultado(*segunda);
    };
    // Suppliers 5 and 6 take slots 3 and 4. In the next round supplier 7 gets slot 5 from the
    // first session, and the second finds it already there and answers "0".
    EXPECT_EQ(concorrem(5, 6), "1");
    EXPECT_EQ(concorrem(7, 7), "0");
    EXPECT_EQ(Valor("SELECT string_agg(codigo_fornecedor || ':' || ordem, ',' ORDER BY ordem) "
                    "FROM orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 80"),
              "1:1,2:2,5:3,6:4,7:5");
}

// Commits a transaction another session holds open once some session of the database waits on
// a lock (at the latest after ten seconds), from a thread of its own, so that the form's call
// that waits can end.
class LiberaAoEsperar {
public:
    // The open connection is held by reference and used from the thread, so it must outlive this
    // object and be left alone by the caller until the thread has ended. Starting the thread in
    // the initializer list relies on vigia_ and esperou_ being declared before it.
    explicit LiberaAoEsperar(Connection &aberta)
        : vigia_(SuiteDatabase::Get().Connect()), thread_([this, &aberta] {
              for (int vez = 0; vez < 200; ++vez) {
                  // Looks for any session of this database waiting on a lock, 200 times at 50 ms
                  // intervals. It asks over a connection of its own, which leaves the open
                  // transaction untouched.
                  if (vigia_->Value("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                    "current_database() AND wait_event_type = 'Lock'") != "0") {
                      esperou_ = true;
                      break;
                  }
                  QThread::msleep(50);
              }
              // Commits whether or not anybody waited. A call that never waits therefore leaves
              // esperou_ false and fails the check, and one whose wait went unseen is still
              // released.
              aberta.Exec("COMMIT");
          })
    {
    }
    ~LiberaAoEsperar()
    {
        // Destroying a std::thread that was not joined ends the program, so this covers a caller
        // that leaves before asking Esperou.
        if (thread_.joinable())
            thread_.join();
    }
    // Whether the form's call waited for the other session's transaction.
    bool Esperou()
    {
        // Joining first makes the answer final and guarantees that the commit is done. It may be
        // called once for each object, as a second join on the same thread throws.
        thread_.join();
        return esperou_;
    }

private:
    std::unique_ptr<Connection> vigia_;
    std::atomic<bool> esperou_{false};
    // Declared last so that the members used by the thread are already built when it starts.
    std::thread thread_;
};

// Removing or adding a participant while another user's determination of the winners is still
// open waits for it and is then refused: no material is left without its winner, and no supplier
// joins a process whose winners are determined.
TEST_F(ParticipantesCotacao, WaitsForAnOpenDeterminationAndIsRefused)
{
    Prepara();
    // Participant 2 offers less for both materials.
    Exec("UPDATE orbeq_mat.cotacao_compra_material SET valor_total = CASE "
         "id_cotacao_compra_fornecedor WHEN " +
         IdParticipante(80, 1) + " THEN 50 ELSE 40 END");
    const QString apurado = QStringLiteral(
        "O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente neste "
        "Processo de Compra para Atualizar sua tela! ");
    ComDetalhe(80, [&](TF_CotacaoCompraDetalhe &f) {
        // Both actions are kept as functions so they run through the same steps: open
        // determination, waiting call, refusal and unchanged data.
        const std::vector<std::pair<const char *, std::function<void()>>> acoes{
            {"remove",
             [&] {
                 dialogs
                     ->Expect(Message::Confirmation,
                              "Deseja excluir o participante FORNECEDOR 2 LTDA ?")
                     .Answer(vex::platform::mrYes);
                 dialogs->Expect(Message::Error, apurado);
                 f.Slot(2)->btnExcluiFornecedor->click();
             }},
            {"add",
             [&] {
                 dialogs->Expect(Message::Error, apurado);
                 EXPECT_THROW(f.InsereFornecedor(1, 5), vex::platform::EAbort);
             }},
        };
        for (const auto &[nome, acao] : acoes) {
            // The determination of the previous round was committed, so the winners are cleared;
            // otherwise the second action would be refused at once without any waiting.
            Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 0");
            const std::unique_ptr<Connection> outra = OutraSessao();
            // The winners are determined but not committed: other sessions cannot see them yet,
            // and the locks taken stay held until the commit.
            outra->Exec("BEGIN; CALL pkg_cotacao_compra.apurar_vencedor(80, trunc(sysdate()), "
                        "'N')");
            // Started after the transaction is open and before the action blocks this thread.
            // Being declared after outra, it is destroyed first, so the thread has ended before
            // the connection goes.
            LiberaAoEsperar libera(*outra);
            acao();
            EXPECT_TRUE(libera.Esperou()) << nome;
            dialogs->Verify();
            // Participant 2 asks 40 against 50 and wins both materials. It is also the one to be
            // removed, so a removal that went through would leave both materials without a winner.
            EXPECT_EQ(Vencedores(80), "1:2 2:2") << nome;
            EXPECT_EQ(Valor("SELECT string_agg(codigo_fornecedor || ':' || ordem, ',' ORDER BY "
                            "ordem) FROM orbeq_mat.cotacao_compra_fornecedor WHERE "
                            "id_cotacao_compra = 80"),
                      "1:1,2:2")
                << nome;
        }
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

} // namespace

namespace {

// "Existem Créditos..." shows only for a supplier with open credits and opens the credits view on
// that supplier.
TEST_F(CotacaoDetalheTeste, OpenCreditsOfAParticipant)
{
    NovoProcesso(134, 2);
    // Both suppliers have a credit, but that of supplier 1 carries an identification date and no
    // longer counts as open. The label must depend on open credits, not on there being any.
    Exec("INSERT INTO orbeq_fin.credito_pagar (id_credito_pagar, data, codigo_fornecedor, valor) "
         "VALUES (991, trunc(sysdate()), 2, 50), (992, trunc(sysdate()), 1, 10);"
         "UPDATE orbeq_fin.credito_pagar SET data_identificacao = trunc(sysdate()) WHERE "
         "id_credito_pagar = 992");
    ComDetalhe(134, [&](TF_CotacaoCompraDetalhe &f) {
        EXPECT_TRUE(f.Slot(1)->lblCreditoFornecedor->isHidden());
        EXPECT_FALSE(f.Slot(2)->lblCreditoFornecedor->isHidden());
        // The view is open on the participant's supplier (its rows are the view's own tests').
        long long fornecedor = 0;
        // Filled in by the callback and checked after it, so that a window that never opened is
        // noticed as well.
        bool aberta = false;
        dialogs->ExpectModal<TF_CotacaoCompraDetalheCredito>(
            [&](TF_CotacaoCompraDetalheCredito &v) {
                aberta = v.Q_Credito->Active();
                fornecedor = v.Q_Credito->ParamByName("codigo_fornecedor").Value().AsInteger();
                EXPECT_EQ(v.parentWidget(), &f);
                v.Close();
            });
        f.VerificarCreditos(2);
        dialogs->Verify();
        EXPECT_TRUE(aberta);
        EXPECT_EQ(fornecedor, 2);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
}

// Clicking a participant's name opens its supplier's contact data; what is saved there shows on
// the panel at once, what is left unsaved changes nothing. The form goes when it closes.
TEST_F(CotacaoDetalheTeste, ContactDataOfAParticipant)
{
    struct Caso {
        const char *rotulo;
        // Chooses the button that ends the window: B_Grava to save, B_Sair to leave without
        // saving.
        bool grava;
        const char *vendedor; // the panel's line afterwards
    };
    // The line shows the salesperson and the phone, and the phone alone when there is no
    // salesperson. Leaving without saving must bring back just 11332.
    const Caso casos[] = {{"saved", true, "JOANA - 5199"}, {"left unsaved", false, "11332"}};
    NovoProcesso(135, 2);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rotulo);
        // Written again for each case, because the first one saves a new name and phone for the
        // same supplier.
        Exec("UPDATE orbeq_mat.fornecedor SET nome_vendedor = NULL, fone = '11332' WHERE "
             "codigo_fornecedor = 2");
        ComDetalhe(135, [&](TF_CotacaoCompraDetalhe &f) {
            long long fornecedor = 0;
            dialogs->ExpectModal<TF_CotacaoCompraDetalheFornecedor>(
                [&](TF_CotacaoCompraDetalheFornecedor &v) {
                    EXPECT_EQ(v.parentWidget(), &f);
                    // The global pointer refers to the open window and must be null again after it
                    // closes, as checked below together with the form having no such child left.
                    EXPECT_EQ(F_CotacaoCompraDetalheFornecedor, &v);
                    fornecedor =
                        v.Q_Fornecedor->FieldByName("CODIGO_FORNECEDOR")->Value().AsInteger();
                    v.Q_Fornecedor->FieldByName("NOME_VENDEDOR")->SetAsString("JOANA");
                    v.Q_Fornecedor->FieldByName("FONE")->SetAsString("5199");
                    (c.grava ? v.B_Grava : v.B_Sair)->click();
                    EXPECT_NE(v.ModalResult(), vex::platform::mrNone);
                });
            // A real mouse click on the name, so the way from the event to the opening of the
            // window is covered too.
            QTest::mouseClick(f.Slot(2)->txtRazaoFornecedor, Qt::LeftButton);
            dialogs->Verify();
            EXPECT_EQ(fornecedor, 2);
            EXPECT_EQ(F_CotacaoCompraDetalheFornecedor, nullptr);
            EXPECT_TRUE(f.findChildren<TF_CotacaoCompraDetalheFornecedor *>().isEmpty());
            EXPECT_EQ(f.Slot(2)->txtVendedorFornecedor->text().toStdString(), c.vendedor);
            // The panel of the other participant must keep its own supplier's data.
            EXPECT_EQ(f.Slot(1)->txtVendedorFornecedor->text().toStdString(), "JOAO - 11331");
        });
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
        // The row itself is read as well: the edits of the unsaved case must not have reached the
        // database, which then still has no salesperson and phone 11332.
        EXPECT_EQ(Valor("SELECT coalesce(nome_vendedor, '-') || ' ' || fone FROM "
                        "orbeq_mat.fornecedor WHERE codigo_fornecedor = 2"),
                  c.grava ? "JOANA 5199" : "- 11332");
    }
}

// "..." opens the participant's observations and history on that participant: the proposal text
// saved there is stored in the participant's row; the same form then serves another participant,
// showing its own texts.
TEST_F(CotacaoDetalheTeste, ObservationsOfAParticipant)
{
    NovoProcesso(136, 2);
    // Each text ends in its participant's slot number, so a text shown for the wrong participant
    // is recognised at once.
    Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET observacao = 'TEXTO ' || ordem, "
         "observacao_fornecedor = 'DO FORNECEDOR ' || ordem WHERE id_cotacao_compra = 136");
    ComDetalhe(136, [&](TF_CotacaoCompraDetalhe &f) {
        QString titulo, doFornecedor;
        dialogs->ExpectModal<TF_CotacaoCompraObservacao>([&](TF_CotacaoCompraObservacao &v) {
            EXPECT_EQ(v.parentWidget(), &f);
            titulo = v.windowTitle();
            doFornecedor = v.memObservacaoFornecedor->toPlainText();
            EXPECT_EQ(v.memObservacaoProposta->toPlainText(), QStringLiteral("TEXTO 2"));
            v.MainTable->FieldByName("OBSERVACAO")->SetAsString("ENTREGA UNICA");
            v.B_Grava->click();
            EXPECT_NE(v.ModalResult(), vex::platform::mrNone);
        });
        f.Slot(2)->btnObservacao->click();
        dialogs->Verify();
        EXPECT_EQ(titulo, QStringLiteral("Observações e Histórico - FORNECEDOR 2 LTDA"));
        EXPECT_EQ(doFornecedor, QStringLiteral("DO FORNECEDOR 2"));
        // The participant's row holds the saved text, nothing of it left to save.
        EXPECT_EQ(f.Slot(2)->Q_Fornecedor->FieldByName("OBSERVACAO")->AsString(),
                  QStringLiteral("ENTREGA UNICA"));
        EXPECT_FALSE(f.Slot(2)->Q_Fornecedor->UpdatesPending());
        // The panel shows the supplier's observation, a different column from the proposal text
        // just saved, so it must not have changed.
        EXPECT_EQ(f.Slot(2)->edtObservacao->toPlainText(), QStringLiteral("DO FORNECEDOR 2"));
        EXPECT_EQ(Valor("SELECT observacao FROM orbeq_mat.cotacao_compra_fornecedor WHERE "
                        "id_cotacao_compra_fornecedor = " +
                        IdParticipante(136, 2)),
                  "ENTREGA UNICA");

        // Unlike the contact window, this one survives its closing. The pointer is kept to check
        // that the second opening uses the same object, with title and texts renewed for
        // participant 1.
        TF_CotacaoCompraObservacao *primeira = F_CotacaoCompraObservacao;
        dialogs->ExpectModal<TF_CotacaoCompraObservacao>([&](TF_CotacaoCompraObservacao &v) {
            EXPECT_EQ(&v, primeira);
            titulo = v.windowTitle();
            doFornecedor = v.memObservacaoFornecedor->toPlainText();
            EXPECT_EQ(v.memObservacaoProposta->toPlainText(), QStringLiteral("TEXTO 1"));
            v.B_Sair->click();
        });
        f.Slot(1)->btnObservacao->click();
        dialogs->Verify();
        EXPECT_EQ(titulo, QStringLiteral("Observações e Histórico - FORN 1"));
        EXPECT_EQ(doFornecedor, QStringLiteral("DO FORNECEDOR 1"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    // Participant 1's window was left without saving, so its text is the one written at the start;
    // the saved text is in participant 2's row alone.
    EXPECT_EQ(Valor("SELECT string_agg(observacao, ',' ORDER BY ordem) FROM "
                    "orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra = 136"),
              "TEXTO 1,ENTREGA UNICA");
}

} // namespace
