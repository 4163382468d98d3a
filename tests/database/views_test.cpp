// The views the screens read in place of server-side objects: states derived from the rows,
// names joined in, and the constant lists.
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

#include <string>

using vex::test::SuiteDatabase;

namespace {

// Fills base tables with a few rows and checks what the views derive from them. Every test works
// on the admin connection inside a transaction opened before it and rolled back after it, so the
// rows are visible to the views but never committed. Inserts and reads must therefore both go
// through db(). Tests that loop over cases nest a savepoint per case, which lets each case reuse
// the same keys. The views are mostly read without a filter, so the tables must hold no other rows
// when a test starts.
class Views : public ::testing::Test {
protected:
    void SetUp() override { db().Exec("BEGIN"); }
    // Runs even when an ASSERT ends the test early, and also clears a transaction that a failed
    // statement has aborted.
    void TearDown() override { db().Exec("ROLLBACK"); }
    static vex::test::Connection &db() { return SuiteDatabase::Get().Admin(); }
};

} // namespace

// The state of a direct order: the first rule that holds wins, in the order the list expects.
TEST_F(Views, DirectOrderStateFollowsItsRows)
{
    struct Case {
        const char *label;
        const char *order;    // columns of the order after its key
        const char *received; // quantity received of its one item (of 10)
        bool delivered;
        const char *state;
    };
    // The order text supplies aprovado, workflow, enviada, data_baixa and previsao_entrega, in
    // that sequence. Several cases satisfy more than one rule to pin the precedence: the partly
    // delivered order is also a day overdue, and the written-off one is overdue and partly
    // delivered as well. Dates are offsets from the server's today, so the cases do not age.
    const Case cases[] = {
        {"new", "NULL, 0, 0, NULL, trunc(sysdate()) + 5", "0", false, "Pendente"},
        {"waiting in the workflow", "NULL, 1, 0, NULL, trunc(sysdate()) + 5", "0", false,
         "Liberado Aprovação"},
        {"approved, not sent", "'S', 0, 0, NULL, trunc(sysdate()) + 5", "0", false, "Aprovado"},
        {"refused", "'N', 0, 0, NULL, trunc(sysdate()) + 5", "0", false, "Reprovado"},
        {"sent, due later", "'S', 0, 1, NULL, trunc(sysdate()) + 5", "0", false,
         "Aguardando Recebimento"},
        {"sent, due today", "'S', 0, 1, NULL, trunc(sysdate())", "0", false,
         "Aguardando Recebimento"},
        {"sent, overdue", "'S', 0, 1, NULL, trunc(sysdate()) - 1", "0", false,
         "Recebimento em Atraso"},
        {"partly delivered", "'S', 0, 1, NULL, trunc(sysdate()) - 1", "4", true,
         "Recebimento Parcial"},
        {"fully delivered", "'S', 0, 1, NULL, trunc(sysdate()) - 1", "10", true,
         "Recebimento Integral"},
        {"written off", "'S', 0, 1, trunc(sysdate()), trunc(sysdate()) - 1", "4", true, "Baixada"},
    };
    for (const auto &c : cases) {
        // Each case inserts order 1 and item 1 again; without going back to the savepoint, the
        // view would show the orders of earlier cases too.
        db().Exec("SAVEPOINT caso");
        db().Exec(
            std::string(
                "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,"
                " sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, direta, aprovado,"
                " workflow, enviada, data_baixa, previsao_entrega) VALUES (2026, 1, 1, 1, 1, 1, ") +
            c.order + ")");
        // The item is tied to the order by year and number. Its quantity is fixed at 10, so 4
        // received gives "Recebimento Parcial" and 10 gives "Recebimento Integral".
        db().Exec(
            std::string("INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra,"
                        " numero_ordem_compra, codigo_material, quantidade, quantidade_recebida)"
                        " VALUES (1, 2026, 1, 7, 10, ") +
            c.received + ")");
        if (c.delivered)
            db().Exec("INSERT INTO orbeq_mat.ordem_compra_entregue VALUES (2026, 1, 50)");
        // No filter is needed because the case's order is the only one in the table.
        EXPECT_EQ(db().Value("SELECT situacao_compra FROM orbeq_mat.v_ordem_compra_direta"),
                  c.state)
            << c.label;
        db().Exec("ROLLBACK TO SAVEPOINT caso");
    }
}

// The direct order list shows only direct orders, with the names it joins and its fixed marks.
TEST_F(Views, DirectOrderListJoinsNamesOfDirectOrdersOnly)
{
    db().Exec("INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (1, 'AÇOS "
              "LTDA')");
    db().Exec("INSERT INTO orbeq_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'DOLAR', "
              "'US$')");
    // Order 1 has every name to join, and order 2 is not direct and must drop out. Order 3 points
    // to supplier 99, which has no row, and has no currency: it must still be listed.
    db().Exec("INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,"
              " sequencial_ordem_compra, codigo_empresa, codigo_fornecedor, direta, origem, "
              "codigo_indice)"
              " VALUES (2026, 1, 1, 1, 1, 1, 'C', 2), (2026, 2, 2, 1, 1, 0, NULL, 2),"
              " (2026, 3, 3, 1, 99, 1, 'O', NULL)");
    auto rows = db().Rows("SELECT numero_ordem_compra, origem_descricao, razao_social_fornecedor,"
                          " descricao_moeda, cifra, redespacho FROM orbeq_mat.v_ordem_compra_direta"
                          " ORDER BY 1");
    // An ASSERT, since reading rows[1] from a shorter result would be out of bounds.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"1", "Cadastro", "AÇOS LTDA", "DOLAR", "US$", "0"}));
    // The missing supplier and currency come back as empty strings, while redespacho is "0"
    // although no insert gives it a value.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"3", "Ordem Venda", "", "", "", "0"}));
}

// A homologation is in force between its first and last day, both included; an open start
// counts as begun; a cancelled one never is.
TEST_F(Views, HomologationState)
{
    struct Case {
        const char *label;
        const char *inicio;
        const char *fim;
        int cancelada;
        const char *state;
    };
    // Both edges are tested with today's midnight, which is already earlier than the current time.
    // Compared with the plain clock, a homologation ending today would count as ended, so the view
    // has to work in whole days. One that has not begun reads VENCIDA, the same as an ended one,
    // and the cancelled case lies inside its period to show that cancelling wins.
    const Case cases[] = {
        {"inside the period", "trunc(sysdate()) - 10", "trunc(sysdate()) + 10", 0, "VIGENTE"},
        {"last day is today", "trunc(sysdate()) - 10", "trunc(sysdate())", 0, "VIGENTE"},
        {"first day is today", "trunc(sysdate())", "trunc(sysdate()) + 1", 0, "VIGENTE"},
        {"open start", "NULL", "trunc(sysdate()) + 1", 0, "VIGENTE"},
        {"ended yesterday", "trunc(sysdate()) - 10", "trunc(sysdate()) - 1", 0, "VENCIDA"},
        {"starts tomorrow", "trunc(sysdate()) + 1", "trunc(sysdate()) + 10", 0, "VENCIDA"},
        {"cancelled in its period", "trunc(sysdate()) - 10", "trunc(sysdate()) + 10", 1,
         "CANCELADA"},
    };
    for (const auto &c : cases) {
        db().Exec("SAVEPOINT caso");
        // The dates are spliced in unquoted so that the server evaluates them as expressions, NULL
        // included. The insert names no columns, so the values must follow the table's own column
        // order.
        db().Exec(std::string("INSERT INTO orbeq_mat.brc_homolog_fornecedor VALUES (1, 7, ") +
                  c.inicio + ", " + c.fim + ", " + std::to_string(c.cancelada) + ")");
        EXPECT_EQ(db().Value("SELECT descricao_situacao FROM orbeq_mat.v_brc_homolog_forncedor"),
                  c.state)
            << c.label;
        db().Exec("ROLLBACK TO SAVEPOINT caso");
    }
}

// Every request is listed with its names; the order that serves it shows its number, else 0.
TEST_F(Views, OpenRequestsShowTheirNamesAndOrder)
{
    db().Exec("INSERT INTO orbeq_mat.familia VALUES (1, 'MATÉRIAS-PRIMAS', NULL)");
    db().Exec("INSERT INTO orbeq_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES (1, 2, "
              "'FIXADORES')");
    // The material is measured in 'PC', which gets no row in the unit table, while the requests
    // use 'CT', which does. This separates the two unit columns in the result: the request's unit
    // shows its name, the material's only its code.
    db().Exec("INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,"
              " codigo_unidade_medida) VALUES (7, 'PARAFUSO M10', 1, 2, 'PC')");
    db().Exec("INSERT INTO orbeq_mat.unidade_medida VALUES ('CT', 'CENTO')");
    db().Exec("INSERT INTO orbeq_ger.grupo_empenho VALUES (1, 'DESPESAS', 'D')");
    db().Exec("INSERT INTO orbeq_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho)"
              " VALUES (3110101, 'CONSUMO', 1)");
    db().Exec(
        "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,"
        " sequencial_ordem_compra, codigo_empresa, codigo_fornecedor) VALUES (2026, 44, 44, 1, 1)");
    // A request does not name its order directly. Request 1 points to item 500, which belongs to
    // order 44, and the view must follow that path to show "44".
    db().Exec(
        "INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra,"
        " codigo_material) VALUES (500, 2026, 44, 7)");
    // Request 2 has neither a commitment nor an item, so it drops out if the view requires a match
    // in either join.
    db().Exec("INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
              "codigo_empresa,"
              " codigo_material, codigo_unidade_medida, codigo_empenho, id_item_compra)"
              " VALUES (2026, 1, 1, 7, 'CT', 3110101, 500), (2026, 2, 1, 7, 'CT', NULL, NULL)");
    auto rows = db().Rows("SELECT numero_solicitacao, material, familia, grupo, unidade_medida,"
                          " unidade_medida_material, empenho, grupo_empenho, ordem_compra"
                          " FROM orbeq_mat.v_solicitacao_compra_aberto ORDER BY 1");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"1", "PARAFUSO M10", "MATÉRIAS-PRIMAS", "FIXADORES",
                                        "CENTO", "PC", "CONSUMO", "DESPESAS", "44"}));
    // Column 8 is ordem_compra, the ninth one selected; with no item to follow it reads "0"
    // instead of an empty string.
    EXPECT_EQ(rows[1][8], "0");
}

// Family and group read "code - name", and still give the code when the name is missing.
TEST_F(Views, MaterialShowsCodeAndName)
{
    db().Exec("INSERT INTO orbeq_mat.familia VALUES (1, 'MATÉRIAS-PRIMAS', NULL)");
    // Family 1 exists but group 2 is never inserted, so one material covers both the complete and
    // the missing name.
    db().Exec("INSERT INTO orbeq_mat.material (codigo_material, nome, codigo_familia, codigo_grupo)"
              " VALUES (7, 'PARAFUSO', 1, 2)");
    auto rows = db().Rows("SELECT familia, grupo FROM orbeq_mat.v_material");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "1 - MATÉRIAS-PRIMAS");
    // A missing name must count as empty text: joined as NULL, it would blank the code as well.
    EXPECT_EQ(rows[0][1], "2 - ");
}

// Inactive warehouses are not offered; parties read as active or inactive.
TEST_F(Views, ActiveFlagsFilterAndTranslate)
{
    db().Exec(
        "INSERT INTO orbeq_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa, ativo)"
        " VALUES (1, 'CENTRAL', 1, 1), (2, 'ANTIGO', 1, 0)");
    // string_agg would list every warehouse the view returns, so "1" also proves that the inactive
    // warehouse 2 is left out.
    EXPECT_EQ(db().Value("SELECT string_agg(CAST(codigo_almoxarifado AS text), ',') FROM "
                         "orbeq_mat.v_almoxarifado"),
              "1");
    db().Exec("INSERT INTO orbeq_ven.entidade (id_entidade, nome, ativa, tipo_pessoa)"
              " VALUES (1, 'A', 1, 'J'), (2, 'B', 0, 'F')");
    // Each party gives its state followed by its type: "AJ" is active party 1 of type J, and "IF"
    // is inactive party 2 of type F, which is kept, unlike an inactive warehouse.
    EXPECT_EQ(db().Value("SELECT string_agg(situacao || tipo_pessoa, ',' ORDER BY id_entidade)"
                         " FROM orbeq_ven.v_entidade"),
              "AJ,IF");
}

// The constant lists the parameters editor offers.
TEST_F(Views, ConstantLists)
{
    struct Case {
        const char *view;
        const char *codes;
    };
    const Case cases[] = {
        {"orbeq_mat.v_devolucao_financeira_default", "AB,AD,OC,SD,TR"},
        {"orbeq_fis.v_tipo_ligacao", "01,02,03"},
        {"orbeq_fis.v_grupo_tensao", "01,02"},
    };
    // Comparing the whole sorted list catches an extra code as well as a missing one. Nothing is
    // inserted first, as the views supply these rows themselves.
    for (const auto &c : cases)
        EXPECT_EQ(db().Value(std::string("SELECT string_agg(codigo, ',' ORDER BY codigo) FROM ") +
                             c.view),
                  c.codes)
            << c.view;
    EXPECT_EQ(
        db().Value(
            "SELECT descricao FROM orbeq_mat.v_devolucao_financeira_default WHERE codigo = 'SD'"),
        "Sem Devolução Financeira");
}

// The request history numbers each request by its year and number written together.
TEST_F(Views, ConsumptionHistoryKeysRequests)
{
    db().Exec("INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome) VALUES (4, 'JULIANA')");
    db().Exec("INSERT INTO orbeq_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, "
              "codigo_empresa,"
              " codigo_funcionario) VALUES (2026, 15, 1, 4)");
    auto rows = db().Rows(
        "SELECT sequencial_solicitacao, solicitante FROM orbeq_mat.v_historico_consumo_compra");
    ASSERT_EQ(rows.size(), 1u);
    // Year 2026 and number 15 are joined without padding or a separator, giving "202615".
    EXPECT_EQ(rows[0][0], "202615");
    EXPECT_EQ(rows[0][1], "JULIANA");
}
