// What the database enforces on its own: what deleting a parent does, the unique keys the
// screens rely on, the checks, and the triggers that stand in for server-side rules.
#include "tests/database/database_support.h"
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

#include <string>

using vex::test::SuiteDatabase;

namespace {

// Each test works inside a transaction of the superuser's session that is rolled back.
class Constraints : public ::testing::Test {
protected:
    // SetUp, the test body and TearDown all reach the session through db(), so they must get the
    // same one: BEGIN and ROLLBACK only pair up on one connection. Constraints and triggers still
    // fire inside the open transaction, and that is what the tests observe.
    void SetUp() override { db().Exec("BEGIN"); }
    // TearDown also runs after a test body that failed, so the rows go whatever the outcome, and
    // the next test can use the small keys 1 and 2 again.
    void TearDown() override { db().Exec("ROLLBACK"); }
    static vex::test::Connection &db() { return SuiteDatabase::Get().Admin(); }
    // The argument is pasted in after FROM, so it may carry a WHERE clause as well as a table
    // name. The count comes back as text, hence the comparisons with "0" and "1".
    static std::string Count(const std::string &from)
    {
        return db().Value("SELECT count(*) FROM " + from);
    }
};

} // namespace

// Removing a participant takes its material rows, their change log and its payment options
// with it: the screen deletes only the participant row.
TEST_F(Constraints, DeletingAParticipantRemovesItsRows)
{
    // Participant 1 is the one to be deleted; participant 2 of the same quotation is the control
    // that must keep its rows.
    db().Exec("INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor,"
              " id_cotacao_compra, codigo_fornecedor, ordem) VALUES (1, 1, 10, 1), (2, 1, 20, 2)");
    // Material 7 is quoted by both participants. Rows 1 and 2 belong to participant 1 and row 3 to
    // participant 2, so a delete that matched on the material instead of the participant would
    // show in the last count.
    db().Exec(
        "INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material,"
        " id_cotacao_compra_fornecedor, codigo_material) VALUES (1, 1, 7), (2, 1, 8), (3, 2, 7)");
    // The log row names material row 1, not the participant. It can only disappear through two
    // levels: participant 1, then material row 1, then its log row.
    db().Exec("INSERT INTO orbeq_mat.cotacao_compra_material_log (id_cotacao_compra_material_log,"
              " id_cotacao_compra_material) VALUES (1, 1)");
    db().Exec("INSERT INTO orbeq_mat.cotacao_compra_forma_pagar (id_cotacao_compra_forma_pagar,"
              " id_cotacao_compra_fornecedor, id_condicao_pagamento_compra) VALUES (1, 1, 3)");
    db().Exec(
        "DELETE FROM orbeq_mat.cotacao_compra_fornecedor WHERE id_cotacao_compra_fornecedor = 1");
    EXPECT_EQ(Count("orbeq_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 1"),
              "0");
    // No WHERE is needed: the single log row hung from participant 1, so the table must now be
    // empty. The same holds for the payment options.
    EXPECT_EQ(Count("orbeq_mat.cotacao_compra_material_log"), "0");
    EXPECT_EQ(Count("orbeq_mat.cotacao_compra_forma_pagar"), "0");
    // Row 3 of participant 2 is still there, which shows that the cascade stopped at the deleted
    // participant.
    EXPECT_EQ(Count("orbeq_mat.cotacao_compra_material WHERE id_cotacao_compra_fornecedor = 2"),
              "1");
}

// A direct order is deleted alone: its items, their cost lines and its instalments go with it.
TEST_F(Constraints, DeletingAnOrderRemovesItsItemsCostLinesAndInstalments)
{
    // Two orders are set up alike, each with one item, one cost line and one instalment. Order 5
    // is deleted and order 6 is the control.
    db().Exec("INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,"
              " sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, direta)"
              " VALUES (2026, 5, 5, 1, 1, 1), (2026, 6, 6, 1, 1, 1)");
    db().Exec(
        "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,"
        " codigo_material) VALUES (1, 2026, 5, 7), (2, 2026, 6, 7)");
    db().Exec(
        "INSERT INTO orbeq_mat.item_compra_custo (id_item_compra_custo, id_item_compra, valor)"
        " VALUES (1, 1, 10), (2, 2, 10)");
    db().Exec(
        "INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra,"
        " numero_ordem_compra, codigo_forma_pagamento) VALUES (1, 2026, 5, 1), (2, 2026, 6, 1)");
    // Only the order row is named. Were one of the references to refuse instead of cascade, this
    // statement would fail, as it does for an order with receipts in
    // ReferencesWithoutCascadeRefuseOrphans.
    db().Exec("DELETE FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 5");
    // Each table held two rows. One left means that the cascade ran; none left would mean that it
    // also took the rows of order 6.
    EXPECT_EQ(Count("orbeq_mat.item_compra"), "1");
    EXPECT_EQ(Count("orbeq_mat.item_compra_custo"), "1");
    EXPECT_EQ(Count("orbeq_mat.pagamento_ordem"), "1");
    // The counts cannot tell which row survived, so the remaining item's order number is read as
    // well.
    EXPECT_EQ(db().Value("SELECT numero_ordem_compra FROM orbeq_mat.item_compra"), "6");
}

// A payment condition's instalments belong to it.
TEST_F(Constraints, DeletingAConditionRemovesItsInstalments)
{
    db().Exec(
        "INSERT INTO orbeq_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao)"
        " VALUES (1, '30/60')");
    // The instalments below name payment forms 3 and 5, so the forms are entered before them.
    db().Exec("INSERT INTO orbeq_mat.forma_pagamento (codigo_forma_pagamento, descricao)"
              " VALUES (3, '30 DIAS'), (5, '60 DIAS')");
    db().Exec(
        "INSERT INTO orbeq_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra_i,"
        " id_condicao_pagamento_compra, codigo_forma_pagamento, percentual_pagamento)"
        " VALUES (1, 1, 3, 50), (2, 1, 5, 50)");
    // The delete needs no WHERE, as condition 1 is the only one the test entered. Both of its
    // instalments must go, while the payment forms they name do not stand in the way.
    db().Exec("DELETE FROM orbeq_mat.condicao_pagamento_compra");
    EXPECT_EQ(Count("orbeq_mat.condicao_pagamento_compra_item"), "0");
}

// Deleting a queued e-mail removes its attachments.
TEST_F(Constraints, DeletingANotificationRemovesItsAttachments)
{
    db().Exec("INSERT INTO orbeq.notificacao (id_notificacao) VALUES (1)");
    db().Exec(
        "INSERT INTO orbeq.notificacao_anexo (id_notificacao_anexo, id_notificacao, nome_arquivo)"
        " VALUES (1, 1, 'ordem.pdf')");
    // The insert gave only the key, so this 0 was filled in by the database: a newly queued e-mail
    // starts as not sent.
    EXPECT_EQ(db().Value("SELECT enviado FROM orbeq.notificacao"), "0");
    db().Exec("DELETE FROM orbeq.notificacao");
    EXPECT_EQ(Count("orbeq.notificacao_anexo"), "0");
}

// References without a cascade refuse a delete that would orphan rows, and a child row whose
// parent does not exist.
TEST_F(Constraints, ReferencesWithoutCascadeRefuseOrphans)
{
    // The setup may hold several statements separated by semicolons, or be empty when the refused
    // statement needs no rows before it. The statement is the one that must fail.
    struct Case {
        const char *label;
        const char *setup;
        const char *statement;
    };
    // Two kinds of case are mixed here: deleting a parent that still has children, and inserting a
    // child whose parent key, 999, does not exist. An order appears in both roles: its items go
    // with it when it is deleted, but a receipt in ordem_compra_entregue blocks the delete.
    const Case cases[] = {
        {"rule with value bands",
         "INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, codigo_familia,"
         " codigo_grupo) VALUES (1, 1, 1, 1);"
         "INSERT INTO orbeq_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo_valor, "
         "id_alcada_wf_grupo,"
         " alcada_valor) VALUES (1, 1, 100)",
         "DELETE FROM orbeq_ger.alcada_wf_grupo"},
        {"cost rule with value bands",
         "INSERT INTO orbeq_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf, "
         "codigo_objeto_custo)"
         " VALUES (1, 1, 101);"
         "INSERT INTO orbeq_ger.alcada_wf_custo_valor (id_alcada_wf_custo_valor, "
         "id_alcada_wf_custo,"
         " alcada_valor) VALUES (1, 1, 100)",
         "DELETE FROM orbeq_ger.alcada_wf_custo"},
        {"workflow group with workflows",
         "INSERT INTO orbeq_ger.grupo_workflow (id_grupo_workflow, id_tabela_base) VALUES (1, 2);"
         "INSERT INTO orbeq_ger.workflow (id_workflow, id_grupo_workflow, id_tabela_base) VALUES "
         "(1, 1, 2)",
         "DELETE FROM orbeq_ger.grupo_workflow"},
        {"workflow with approvers",
         "INSERT INTO orbeq_ger.grupo_workflow (id_grupo_workflow, id_tabela_base) VALUES (1, 2);"
         "INSERT INTO orbeq_ger.workflow (id_workflow, id_grupo_workflow, id_tabela_base) VALUES "
         "(1, 1, 2);"
         "INSERT INTO orbeq_ger.workflow_item (id_workflow_item, id_workflow, username) VALUES (1, "
         "1, 'X')",
         "DELETE FROM orbeq_ger.workflow"},
        {"band of a missing rule", "",
         "INSERT INTO orbeq_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo_valor, "
         "id_alcada_wf_grupo,"
         " alcada_valor) VALUES (1, 999, 100)"},
        {"item of a missing order", "",
         "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,"
         " codigo_material) VALUES (1, 2026, 999, 7)"},
        {"order with receipts",
         "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,"
         " sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, direta)"
         " VALUES (2026, 5, 5, 1, 1, 1);"
         "INSERT INTO orbeq_mat.ordem_compra_entregue VALUES (2026, 5, 50)",
         "DELETE FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 5"},
        {"receipt of a missing order", "",
         "INSERT INTO orbeq_mat.ordem_compra_entregue VALUES (2026, 999, 50)"},
    };
    for (const auto &c : cases) {
        // PostgreSQL refuses further statements in a transaction after an error. Going back to the
        // savepoint makes the transaction usable again and removes the setup rows, so the cases
        // can share key 1 and do not depend on their order.
        db().Exec("SAVEPOINT caso");
        // An empty setup is skipped instead of being sent to the server as an empty statement.
        if (*c.setup)
            db().Exec(c.setup);
        // The text of the error is searched, so a refusal for another reason, such as a missing
        // column or a duplicate key, does not pass. The words are English, so the check depends on
        // the language of the server's messages.
        EXPECT_NE(db().ErrorOf(c.statement).find("foreign key"), std::string::npos) << c.label;
        db().Exec("ROLLBACK TO SAVEPOINT caso");
    }
}

// Deleting a rule set deletes its rules and their bands first, so the set goes in one step.
TEST_F(Constraints, DeletingARuleSetRemovesItsRulesAndBands)
{
    // The two sets belong to different companies because a company may have only one, as
    // UniqueKeysAndChecksRefuseDuplicates shows. Set 2 is the control.
    db().Exec(
        "INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa) VALUES (1, 1), (2, 2)");
    db().Exec(
        "INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, codigo_familia,"
        " codigo_grupo, alcada_valor) VALUES (1, 1, 1, 1, 1), (2, 2, 1, 1, 1)");
    db().Exec(
        "INSERT INTO orbeq_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo_valor, id_alcada_wf_grupo,"
        " alcada_valor) VALUES (1, 1, 100), (2, 2, 100)");
    // Cost rules are a second branch below the set, with a band table of their own, so both
    // branches are filled for both sets.
    db().Exec("INSERT INTO orbeq_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf,"
              " codigo_objeto_custo) VALUES (1, 1, 101), (2, 2, 101)");
    db().Exec(
        "INSERT INTO orbeq_ger.alcada_wf_custo_valor (id_alcada_wf_custo_valor, id_alcada_wf_custo,"
        " alcada_valor) VALUES (1, 1, 100), (2, 2, 100)");
    // A rule that still has bands refuses a direct delete, as
    // ReferencesWithoutCascadeRefuseOrphans shows. This statement therefore succeeds only if the
    // bands are gone by the time their rules are deleted.
    db().Exec("DELETE FROM orbeq_ger.alcada_wf WHERE id_alcada_wf = 1");
    // Each of the four tables held one row per set, so 1 is what remains when only the rows of set
    // 1 were removed.
    EXPECT_EQ(Count("orbeq_ger.alcada_wf_grupo"), "1");
    EXPECT_EQ(Count("orbeq_ger.alcada_wf_grupo_valor"), "1");
    EXPECT_EQ(Count("orbeq_ger.alcada_wf_custo"), "1");
    EXPECT_EQ(Count("orbeq_ger.alcada_wf_custo_valor"), "1");
    EXPECT_EQ(db().Value("SELECT id_alcada_wf FROM orbeq_ger.alcada_wf_grupo"), "2");
}

// Unique keys and checks turn a second row of what must be single into an error.
TEST_F(Constraints, UniqueKeysAndChecksRefuseDuplicates)
{
    // The first statement prepares the state and must be accepted; the second must be refused
    // because of it.
    struct Case {
        const char *label;
        const char *first;
        const char *second;
    };
    // The pairs differ in their own key and share what must be single. Quotations 1 and 2 both
    // name process 2026/7; orders 2026/1 and 2027/1 differ only in the year, so the key they break
    // leaves the year out. The two configuration rows share no value at all and still collide. The
    // last case is a check and not a duplicate: a band of 0 is refused.
    const Case cases[] = {
        {"one quotation per process", "INSERT INTO orbeq_mat.cotacao_compra VALUES (1, 2026, 7)",
         "INSERT INTO orbeq_mat.cotacao_compra VALUES (2, 2026, 7)"},
        {"a supplier joins a quotation once",
         "INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
         "id_cotacao_compra,"
         " codigo_fornecedor, ordem) VALUES (1, 1, 10, 1)",
         "INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, "
         "id_cotacao_compra,"
         " codigo_fornecedor, ordem) VALUES (2, 1, 10, 2)"},
        {"one item per material and order",
         "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
         "sequencial_ordem_compra,"
         " codigo_empresa, codigo_fornecedor) VALUES (2026, 1, 1, 1, 1);"
         "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,"
         " codigo_material) VALUES (1, 2026, 1, 7)",
         "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,"
         " codigo_material) VALUES (2, 2026, 1, 7)"},
        {"workflow key of an order",
         "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
         "sequencial_ordem_compra,"
         " codigo_empresa, codigo_fornecedor) VALUES (2026, 1, 1, 1, 1)",
         "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
         "sequencial_ordem_compra,"
         " codigo_empresa, codigo_fornecedor) VALUES (2027, 1, 1, 1, 1)"},
        {"one parameters row per company",
         "INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa) "
         "VALUES (1, 1)",
         "INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa) "
         "VALUES (2, 1)"},
        {"one rule set per company",
         "INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa) VALUES (1, 1)",
         "INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa) VALUES (2, 1)"},
        {"one category code", "INSERT INTO orbeq_mat.categoria_compra_direta VALUES (1, 'EST')",
         "INSERT INTO orbeq_mat.categoria_compra_direta VALUES (2, 'EST')"},
        {"one configuration row", "INSERT INTO orbeq.config_orbeq (mascara_cnpj) VALUES ('a')",
         "INSERT INTO orbeq.config_orbeq (mascara_cnpj) VALUES ('b')"},
        {"a value band is above zero",
         "INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, codigo_familia,"
         " codigo_grupo) VALUES (1, 1, 1, 1)",
         "INSERT INTO orbeq_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo_valor, "
         "id_alcada_wf_grupo,"
         " alcada_valor) VALUES (1, 1, 0)"},
    };
    for (const auto &c : cases) {
        db().Exec("SAVEPOINT caso");
        db().Exec(c.first);
        // Both unique and check violations have to count, so any error text is accepted here. A
        // new case therefore needs a second statement that is valid apart from the rule it tests.
        EXPECT_NE(db().ErrorOf(c.second), "") << c.label;
        db().Exec("ROLLBACK TO SAVEPOINT caso");
    }
}

// The one-row table answers qualified selects and the dummy update touches exactly one row.
TEST_F(Constraints, OneRowDualTable)
{
    EXPECT_EQ(db().Value("SELECT dummy FROM orbeq.dual"), "X");
    // RETURNING yields one row for each updated row and the outer count adds them up, so 1 proves
    // that exactly one row was touched. Setting dummy to itself leaves the X in place.
    EXPECT_EQ(db().Value("WITH u AS (UPDATE orbeq.dual SET dummy = dummy RETURNING 1)"
                         " SELECT count(*) FROM u"),
              "1");
}

// A process saved with the numeric user id is stored under the user's name, so the process
// list (which joins the creator by name) shows it; a name given is kept.
TEST(Triggers, NewProcessIsStoredUnderTheUsersName)
{
    // The login user has to exist before AppSession can connect as it.
    SuiteDatabase::Get().EnsureLoginUser("ESQUEMA_COMPRADOR");
    // This test is not part of the Constraints fixture: it needs the buyer's own session, since
    // the stored name depends on who inserts, and so it opens and rolls back its own transaction.
    auto buyer = vex::test::AppSession("ESQUEMA_COMPRADOR");
    buyer->Exec("BEGIN");
    // Three rows cover the three inputs: 901 gives the numeric user id, 902 gives no user and 903
    // gives another name.
    buyer->Exec(
        "INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, codigo_usuario,"
        " codigo_empresa) VALUES (2026, 901, orbeq.uid(), 1), (2026, 902, NULL, 1),"
        " (2026, 903, 'OUTRO', 1)");
    // The LEFT JOIN keeps row 903 even if OUTRO is not a login user, and the ORDER BY ties rows[0]
    // to rows[2] to processes 901 to 903.
    auto rows = buyer->Rows("SELECT p.codigo_usuario, u.username FROM orbeq_mat.processo_compra p"
                            " LEFT JOIN all_users u ON u.username = p.codigo_usuario"
                            " WHERE p.numero_processo >= 901 ORDER BY p.numero_processo");
    // The rollback comes before the ASSERT, which leaves the function at once when it fails.
    buyer->Exec("ROLLBACK");
    // A fatal check, because the lines below index three rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], "ESQUEMA_COMPRADOR");
    EXPECT_EQ(rows[0][1], "ESQUEMA_COMPRADOR");
    // A missing user is replaced in the same way as the numeric id.
    EXPECT_EQ(rows[1][0], "ESQUEMA_COMPRADOR");
    EXPECT_EQ(rows[2][0], "OUTRO");
}
