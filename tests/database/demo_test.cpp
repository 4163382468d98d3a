// The demo data: it loads on top of the schema, a second load changes nothing, and it holds
// what a person needs to try every screen.
#include "tests/database/database_support.h"
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using vex::test::ScratchDatabase;
using vex::test::SuiteDatabase;

namespace {

// The status code of each process, derived as the process list derives it (first rule wins).
const char *kStatusOfEachProcess = R"(
WITH o AS (
    SELECT oc.*,
           EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra_entregue e
                    WHERE e.ano_ordem_compra = oc.ano_ordem_compra
                      AND e.numero_ordem_compra = oc.numero_ordem_compra) AS entregue,
           EXISTS (SELECT 1 FROM orbeq_mat.item_compra i
                    WHERE i.ano_ordem_compra = oc.ano_ordem_compra
                      AND i.numero_ordem_compra = oc.numero_ordem_compra
                      AND i.quantidade_recebida = 0) AS item_sem_recebimento,
           EXISTS (SELECT 1 FROM orbeq_mat.item_compra i
                    WHERE i.ano_ordem_compra = oc.ano_ordem_compra
                      AND i.numero_ordem_compra = oc.numero_ordem_compra
                      AND i.quantidade_recebida <> i.quantidade) AS item_diferente,
           EXISTS (SELECT 1 FROM orbeq_mat.item_compra i
                    WHERE i.ano_ordem_compra = oc.ano_ordem_compra
                      AND i.numero_ordem_compra = oc.numero_ordem_compra
                      AND i.quantidade_recebida < i.quantidade) AS item_a_receber
      FROM orbeq_mat.ordem_compra oc)
SELECT p.codigo_empresa, p.numero_processo,
       CASE
           WHEN bool_or(o.data_baixa IS NOT NULL AND o.item_sem_recebimento) THEN 9
           WHEN count(o.numero_ordem_compra) > 0
                AND bool_and(o.data_baixa IS NOT NULL OR NOT o.item_diferente) THEN 8
           WHEN bool_or(o.data_baixa IS NULL AND o.item_a_receber AND o.entregue) THEN 7
           WHEN bool_or(o.enviada = 1 AND o.previsao_entrega < trunc(sysdate()) AND NOT o.entregue) THEN 6
           WHEN bool_or(o.enviada = 1 AND o.previsao_entrega >= trunc(sysdate()) AND NOT o.entregue) THEN 5
           WHEN count(o.numero_ordem_compra) > 0 AND bool_and(coalesce(o.aprovado = 'N', false)) THEN 4
           WHEN bool_or(o.aprovado = 'S' AND o.enviada = 0) THEN 3
           WHEN p.situacao = 'E' AND bool_or(o.aprovado IS NULL) THEN 2
           WHEN count(o.numero_ordem_compra) = 0 OR p.situacao <> 'E' THEN 1
       END AS codigo
  FROM orbeq_mat.processo_compra p
  LEFT JOIN o ON o.ano_processo = p.ano_processo AND o.numero_processo = p.numero_processo
 GROUP BY p.codigo_empresa, p.ano_processo, p.numero_processo, p.situacao
)";

// One database with the demo loaded, shared by the tests of this file.
class Demo : public ::testing::Test {
protected:
    // GoogleTest calls this once, before the first Demo test, so the tests share a single load.
    // The script's result is only stored here; LoadsOnTopOfTheSchema judges it and can print the
    // output. A test that writes to this database changes what the others read.
    static void SetUpTestSuite()
    {
        // The database has to exist first, because the script is given its name.
        scratch_ = std::make_unique<ScratchDatabase>("demo");
        auto [status, out] = vex::test::RunClusterScript("load-demo " + scratch_->Name());
        first_status_ = status;
        first_output_ = out;
        db_ = scratch_->Connect();
    }
    static void TearDownTestSuite()
    {
        // The session is closed before the database object is released, since PostgreSQL refuses a
        // plain DROP DATABASE while a session is connected to it.
        db_.reset();
        scratch_.reset();
    }
    // Valid only between SetUpTestSuite and TearDownTestSuite, while db_ holds a connection.
    static vex::test::Connection &db() { return *db_; }

    static inline std::unique_ptr<ScratchDatabase> scratch_;
    static inline std::unique_ptr<vex::test::Connection> db_;
    // Starts at -1 so that a load that was not run cannot be taken for one that ended with status
    // 0.
    static inline int first_status_ = -1;
    static inline std::string first_output_;
};

} // namespace

// The demo loads on top of the schema of a fresh database.
TEST_F(Demo, LoadsOnTopOfTheSchema)
{
    EXPECT_EQ(first_status_, 0) << first_output_;
    // The message must name this database, which shows that the script loaded into the one it was
    // given.
    EXPECT_NE(first_output_.find("demo data loaded into " + scratch_->Name()), std::string::npos)
        << first_output_;
    // The exit status alone does not prove that rows arrived, so one table is read as well.
    EXPECT_EQ(db().Value("SELECT count(*) FROM orbeq.config_orbeq"), "1");
}

// Loading again says it skipped and changes nothing.
TEST_F(Demo, SecondLoadSkipsAndChangesNothing)
{
    // Four counts are joined into one text, such as 20/30/25/1, so a single comparison covers the
    // four tables.
    const char *counts = "SELECT (SELECT count(*) FROM orbeq_mat.processo_compra) || '/' ||"
                         " (SELECT count(*) FROM orbeq_mat.solicitacao_compra) || '/' ||"
                         " (SELECT count(*) FROM orbeq_mat.ordem_compra) || '/' ||"
                         " (SELECT count(*) FROM orbeq.config_orbeq)";
    // Read right before the second load, so the comparison does not depend on the numbers in the
    // demo or on which tests ran earlier.
    const std::string before = db().Value(counts);
    auto [status, out] = vex::test::RunClusterScript("load-demo " + scratch_->Name());
    EXPECT_EQ(status, 0) << out;
    // A second load is not an error: the script ends with status 0 and reports the skip in its
    // output.
    EXPECT_NE(out.find("skipped"), std::string::npos) << out;
    EXPECT_EQ(db().Value(counts), before);
}

// The demo never reaches the test template: suites start from an empty schema.
TEST_F(Demo, TemplateStaysEmpty)
{
    // This reads the suite's own database instead of db(). SetUpTestSuite has loaded the demo by
    // now, so a row found here would mean that demo data got outside its scratch database.
    auto &suite = SuiteDatabase::Get().Admin();
    EXPECT_EQ(suite.Value("SELECT count(*) FROM orbeq.config_orbeq"), "0");
    EXPECT_EQ(suite.Value("SELECT count(*) FROM orbeq_fis.empresa"), "0");
}

// A database without the schema is refused with a message, and nothing is loaded.
TEST_F(Demo, RefusesADatabaseWithoutTheSchema)
{
    auto &admin = SuiteDatabase::Get().Admin();
    // Built from the suite database's name, so the extra database is tied to this run and does not
    // clash with the suite's own.
    const std::string name = SuiteDatabase::Get().Name() + "_vazio";
    // A plain CREATE DATABASE copies PostgreSQL's default template and so brings no application
    // schema. It cannot run inside a transaction block, so the admin session must not have one
    // open.
    admin.Exec("CREATE DATABASE " + name);
    auto [status, out] = vex::test::RunClusterScript("load-demo " + name);
    // Dropped before the checks so that it is gone whatever they find. FORCE ends sessions that
    // are still connected, which would otherwise block the drop.
    admin.Exec("DROP DATABASE " + name + " WITH (FORCE)");
    EXPECT_NE(status, 0) << out;
    // The message has to mention load-schema, the step that must come before the demo.
    EXPECT_NE(out.find("load-schema"), std::string::npos) << out;
}

// Purchase processes exist in every status the process list derives.
TEST_F(Demo, ProcessesInEveryStatus)
{
    // The rules overlap, so their order decides. A process whose only order is closed (data_baixa
    // set) with an item received 0 meets the conditions of both 9 and 8, and gets 9 because that
    // rule is tested first. The codes are collected once each for company 1 and, being single
    // digits, sort as text just as they do as numbers.
    auto rows =
        db().Rows(std::string("SELECT string_agg(DISTINCT CAST(codigo AS text), ',') FROM (") +
                  kStatusOfEachProcess + ") s WHERE s.codigo_empresa = 1");
    EXPECT_EQ(rows[0][0], "1,2,3,4,5,6,7,8,9");
    // The CASE has no ELSE, so a process that fits no rule gets NULL. An example is situacao 'E'
    // with one approved and sent order, still to be received, that has no expected delivery date:
    // no rule from 9 down to 1 matches it. This check covers all companies, not just company 1.
    EXPECT_EQ(db().Value(std::string("SELECT count(*) FROM (") + kStatusOfEachProcess +
                         ") s WHERE s.codigo IS NULL"),
              "0");
    // Every process reaches the list: quotation record, delivery place and a login user.
    EXPECT_EQ(db().Value("SELECT count(*) FROM orbeq_mat.processo_compra p"
                         " JOIN all_users u ON u.username = p.codigo_usuario"
                         " JOIN orbeq_mat.local_entrega l ON l.sequencial_local_entrega = "
                         "p.sequencial_local_entrega"
                         " JOIN orbeq_mat.cotacao_compra c ON c.ano_processo = p.ano_processo"
                         "  AND c.numero_processo = p.numero_processo"
                         " WHERE p.data_abertura >= trunc(sysdate()) - 30"),
              db().Value("SELECT count(*) FROM orbeq_mat.processo_compra"));
}

// Direct orders exist in every state the direct order screens know.
TEST_F(Demo, DirectOrdersInEveryKnownState)
{
    EXPECT_EQ(db().Value("SELECT string_agg(DISTINCT situacao_compra, ',') FROM "
                         "orbeq_mat.v_ordem_compra_direta"),
              "Aguardando Recebimento,Aprovado,Liberado Aprovação,Pendente,Recebimento "
              "Integral,Recebimento em Atraso,Reprovado");
}

// Instalments add up to exactly 100 % in every condition, and to the total in every order.
TEST_F(Demo, InstalmentsAddUp)
{
    // The query counts the conditions that break the rule. With the LEFT JOIN a condition without
    // instalments stays in, its sum becomes 0 through coalesce, and 0 <> 100 reports it; an inner
    // join would drop it unnoticed. Two instalments of 50 add up to 100 and are not counted.
    EXPECT_EQ(db().Value("SELECT count(*) FROM (SELECT c.id_condicao_pagamento_compra"
                         " FROM orbeq_mat.condicao_pagamento_compra c"
                         " LEFT JOIN orbeq_mat.condicao_pagamento_compra_item i"
                         "   ON i.id_condicao_pagamento_compra = c.id_condicao_pagamento_compra"
                         " GROUP BY 1 HAVING coalesce(sum(i.percentual_pagamento), 0) <> 100) x"),
              "0");
    // The instalments of a direct order are found by the order's own year and number, in
    // pagamento_ordem.
    EXPECT_EQ(
        db().Value(
            "SELECT count(*) FROM orbeq_mat.ordem_compra o WHERE o.direta = 1 AND o.valor_total <>"
            " (SELECT sum(p.valor_parcela) FROM orbeq_mat.pagamento_ordem p"
            "   WHERE p.ano_ordem_compra = o.ano_ordem_compra"
            "     AND p.numero_ordem_compra = o.numero_ordem_compra)"),
        "0");
    // The instalments of a process order are kept in pagamento_compra by process and supplier, not
    // by order. If a supplier had two orders in one process, each would be compared with the sum
    // for both, so the demo's totals rely on there being one.
    EXPECT_EQ(
        db().Value(
            "SELECT count(*) FROM orbeq_mat.ordem_compra o WHERE o.direta = 0 AND o.valor_total <>"
            " (SELECT sum(p.valor_parcela) FROM orbeq_mat.pagamento_compra p"
            "   WHERE p.ano_processo = o.ano_processo AND p.numero_processo = o.numero_processo"
            "     AND p.codigo_fornecedor = o.codigo_fornecedor)"),
        "0");
}

// Every order of a process can be sent to approval: its total as the closing form computes it
// (items before taxes, IPI, ICMS, ST, freight, discount and surcharge) is its stored total and
// the sum of its instalments; where the winner won all it quoted, it is the winner's total.
TEST_F(Demo, ProcessOrdersAddUpAsTheClosingComputesThem)
{
    // One row per process order, with its total computed afresh. Ten units at 10.00 with 12 % ICMS
    // give 100.00 + 12.00; with IPI 5, freight 8 and a discount of 3 the total is 122.00. IPI,
    // freight, discount and surcharge come from the order and stay outside sum(), or they would
    // count once per item. The column cotado has a value only if the supplier won each material it
    // quoted; otherwise the CASE gives NULL. min() merely picks the participant's total, which the
    // join repeats for each material.
    const char *totais = R"(
WITH fechamento AS (
    SELECT oc.ano_ordem_compra, oc.numero_ordem_compra, oc.valor_total,
           round(sum(round(ic.valor_total, 2)) + nvl(oc.ipi, 0)
                 + sum(round(ic.quantidade * ic.valor_unitario * nvl(ic.percentual_icms, 0) / 100, 2))
                 + sum(nvl(ic.valor_icms_st, 0)) + nvl(oc.frete, 0)
                 - nvl(oc.valor_descontos, 0) + nvl(oc.valor_acrescimos, 0), 2) AS total_ordem,
           (SELECT sum(p.valor_parcela) FROM orbeq_mat.pagamento_compra p
             WHERE p.ano_processo = oc.ano_processo AND p.numero_processo = oc.numero_processo
               AND p.codigo_fornecedor = oc.codigo_fornecedor) AS parcelas,
           (SELECT CASE WHEN bool_and(cm.vencedor = 1) THEN min(cf.valor_total) END
              FROM orbeq_mat.cotacao_compra c
              JOIN orbeq_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = c.id_cotacao_compra
              JOIN orbeq_mat.cotacao_compra_material cm
                ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor
             WHERE c.ano_processo = oc.ano_processo AND c.numero_processo = oc.numero_processo
               AND cf.codigo_fornecedor = oc.codigo_fornecedor) AS cotado
      FROM orbeq_mat.ordem_compra oc
      JOIN orbeq_mat.item_compra ic
        ON ic.ano_ordem_compra = oc.ano_ordem_compra AND ic.numero_ordem_compra = oc.numero_ordem_compra
     WHERE oc.direta = 0
     GROUP BY oc.ano_ordem_compra, oc.numero_ordem_compra)
SELECT count(*) || '/' ||
       count(*) FILTER (WHERE total_ordem = valor_total AND total_ordem = parcelas) || '/' ||
       count(cotado) || '/' || count(*) FILTER (WHERE total_ordem = cotado)
  FROM fechamento)";
    // Read as: 11 process orders, 11 whose computed total equals both the stored total and the
    // instalments, 9 with a comparable quoted total, and 9 that match it. count(cotado) skips
    // NULL, so the other 2 orders belong to suppliers that did not win everything they quoted.
    // Adding a process order to the demo changes these numbers.
    EXPECT_EQ(db().Value(totais), "11/11/9/9");
    // Items carry their value before taxes: a winner's quoted ICMS is not in it.
    EXPECT_EQ(db().Value("SELECT count(*) FROM orbeq_mat.ordem_compra o JOIN orbeq_mat.item_compra "
                         "ic USING (ano_ordem_compra, numero_ordem_compra) JOIN "
                         "orbeq_mat.cotacao_compra c ON c.ano_processo = o.ano_processo AND "
                         "c.numero_processo = o.numero_processo JOIN "
                         "orbeq_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = "
                         "c.id_cotacao_compra AND cf.codigo_fornecedor = o.codigo_fornecedor JOIN "
                         "orbeq_mat.cotacao_compra_material cm ON cm.id_cotacao_compra_fornecedor "
                         "= cf.id_cotacao_compra_fornecedor AND cm.codigo_material = "
                         "ic.codigo_material WHERE o.direta = 0 AND cm.percentual_icms > 0 AND "
                         "ic.valor_total >= cm.valor_total"),
              "0");
}

// A request is entered in its material's purchase unit (the default conversion unit, or the
// material's own unit when it has none), the unit its quotation uses.
TEST_F(Demo, RequestsAreInTheirMaterialsPurchaseUnit)
{
    // Counts the requests whose unit differs from the expected one. The subquery may return only
    // one row, so a material with two conversions marked as default would make the statement fail
    // instead of giving a count.
    EXPECT_EQ(db().Value("SELECT count(*) FROM orbeq_mat.solicitacao_compra s JOIN "
                         "orbeq_mat.material m USING (codigo_material) WHERE "
                         "s.codigo_unidade_medida <> coalesce((SELECT c.unidade_medida_conversao "
                         "FROM orbeq_mat.conversao_unidade c WHERE c.codigo_material = "
                         "s.codigo_material AND c.unidade_default = 1), m.codigo_unidade_medida)"),
              "0");
    // The same rule seen through the database's own function: a request already in the purchase
    // unit needs no conversion, so its factor must be 1.
    EXPECT_EQ(db().Value("SELECT count(*) FROM orbeq_mat.solicitacao_compra s WHERE "
                         "orbeq_mat.f_fator_conversao_compra(s.codigo_material, "
                         "s.codigo_unidade_medida) <> 1"),
              "0");
}

// Each company has a name, a PNG logo and its parameters row; the configuration row is one.
TEST_F(Demo, CompaniesHaveLogosAndParameters)
{
    // The first 8 bytes of the logo are read as 16 hexadecimal digits, enough to recognise a PNG
    // by its signature without fetching the image. The parameters are counted in a subquery so
    // that a company without a row still appears, with 0.
    auto rows = db().Rows(
        "SELECT e.codigo_empresa, e.razao_social, encode(substr(e.logotipo, 1, 8), 'hex'),"
        " (SELECT count(*) FROM orbeq_mat.parametro_materiais p"
        "   WHERE p.codigo_empresa = e.codigo_empresa)"
        " FROM orbeq_fis.empresa e ORDER BY 1");
    // A fatal check: with no companies the loop below would not run and the test would pass
    // without having checked anything.
    ASSERT_GE(rows.size(), 2u);
    for (const auto &r : rows) {
        EXPECT_FALSE(r[1].empty()) << r[0];
        EXPECT_EQ(r[2], "89504e470d0a1a0a") << "company " << r[0] << " has no PNG logo";
        // Exactly one row: both a company without parameters and one with two fail here.
        EXPECT_EQ(r[3], "1") << r[0];
        EXPECT_LT(std::stoi(r[0]), 100) << "codes print with two digits";
    }
}

// Master data every screen lists is there.
TEST_F(Demo, MasterDataForEveryScreen)
{
    // The query returns a count, and a result other than 0 means that the data is there.
    struct Case {
        const char *label;
        const char *sql;
    };
    // The joins are part of what is tested. A material counts only if its unit, group and family
    // exist too, and a rule set only if it has a rule with a band. The approver case asks for one
    // exact combination: an active approval item of APROVADOR1 in a workflow of table 2, inside an
    // active group of origin A. Rows that meet these conditions only separately do not count.
    const Case cases[] = {
        {"suppliers with address, contact and bank data",
         "SELECT count(*) FROM orbeq_mat.fornecedor WHERE endereco IS NOT NULL AND e_mail IS NOT "
         "NULL"
         " AND codigo_banco IS NOT NULL AND conta_corrente_fornecedor IS NOT NULL"},
        {"suppliers paying by Pix",
         "SELECT count(*) FROM orbeq_mat.fornecedor WHERE forma_lancamento = 'P'"},
        {"purchasing contacts",
         "SELECT count(*) FROM orbeq_ven.entidade_email WHERE tipo_mail = 'CP'"},
        {"materials with units, families and groups",
         "SELECT count(*) FROM orbeq_mat.material m JOIN orbeq_mat.unidade_medida u USING "
         "(codigo_unidade_medida)"
         " JOIN orbeq_mat.grupo g USING (codigo_familia, codigo_grupo) JOIN orbeq_mat.familia f "
         "USING (codigo_familia)"},
        {"active cost objects", "SELECT count(*) FROM orbeq_ger.objeto_custo WHERE ativo = 1"},
        {"commitment accounts with ledger accounts",
         "SELECT count(*) FROM orbeq_ger.empenho e JOIN orbeq_fis.conta_contabil c ON c.conta = "
         "e.codigo_empenho"},
        {"approved requests free for a process",
         "SELECT count(*) FROM orbeq_mat.solicitacao_compra WHERE aprovado = 'S' AND forma = 1"
         " AND ano_processo IS NULL AND data_baixa IS NULL"},
        {"rule sets with rules and bands",
         "SELECT count(*) FROM orbeq_ger.alcada_wf a JOIN orbeq_ger.alcada_wf_grupo g USING "
         "(id_alcada_wf)"
         " JOIN orbeq_ger.alcada_wf_grupo_valor v USING (id_alcada_wf_grupo)"},
        {"an active generated approver for orders",
         "SELECT count(*) FROM orbeq_ger.workflow_item i JOIN orbeq_ger.workflow w USING "
         "(id_workflow)"
         " JOIN orbeq_ger.grupo_workflow g USING (id_grupo_workflow) WHERE g.origem = 'A' AND "
         "g.ativo = 1"
         " AND w.id_tabela_base = 2 AND i.operacao = 'A' AND i.ativo = 1 AND i.username = "
         "'APROVADOR1'"},
        {"open supplier credits",
         "SELECT count(*) FROM orbeq_fin.credito_pagar WHERE data_identificacao IS NULL"},
        {"quotation participant bands",
         "SELECT count(*) FROM orbeq_mat.parametro_cotacao_participante"},
        {"message templates of purchasing",
         "SELECT count(*) FROM orbeq.auto_texto WHERE id_processo_notificacao = 2"},
    };
    // One matching row is enough. EXPECT does not stop the loop, so a single run lists the labels
    // of all the kinds of data that are absent.
    for (const auto &c : cases)
        EXPECT_NE(db().Value(c.sql), "0") << c.label;
}

// The purchase history of the free bearings request (24, material 2003 of company 1) has
// something in each section: issues of the months before it, purchases received against an
// order, and undelivered orders of its processes.
TEST_F(Demo, HistoryOfAFreeRequestFillsEverySection)
{
    // The queries below have material 2003 and company 1 written into them, so this first ties
    // request 24 to both. The last part is 0 because nvl replaces the missing process number: the
    // request is still free. If the demo's numbering changes, this check points to the cause.
    EXPECT_EQ(db().Value("SELECT codigo_material || '/' || codigo_empresa || '/' ||"
                         " nvl(numero_processo, 0) FROM orbeq_mat.solicitacao_compra"
                         " WHERE numero_solicitacao = 24"),
              "2003/1/0");
    struct Case {
        const char *label;
        const char *sql;
    };
    // Each query follows the links of its section. Issues reach the company through the warehouse
    // and need a quantity above 0. Received purchases go from the receipt item to the order
    // through ordem_compra_entregue. Undelivered orders are those with a process number and no row
    // in that table, so one order cannot serve both of the last two sections.
    const Case cases[] = {
        {"monthly issues",
         "SELECT count(*) FROM orbeq_mat.saldo_estoque s JOIN orbeq_mat.almoxarifado a"
         " ON a.codigo_almoxarifado = s.codigo_almoxarifado WHERE a.codigo_empresa = 1"
         " AND s.codigo_material = 2003 AND s.quantidade_saida > 0"},
        {"purchases received against an order",
         "SELECT count(*) FROM orbeq_mat.item_entrada i JOIN orbeq_mat.ordem_compra_entregue oe"
         " ON oe.sequencial_nota_entrada = i.sequencial_nota_entrada"
         " JOIN orbeq_mat.ordem_compra o ON o.ano_ordem_compra = oe.ano_ordem_compra"
         " AND o.numero_ordem_compra = oe.numero_ordem_compra"
         " JOIN orbeq_mat.fornecedor f ON f.codigo_fornecedor = o.codigo_fornecedor"
         " WHERE i.codigo_material = 2003"},
        {"undelivered orders of its processes",
         "SELECT count(*) FROM orbeq_mat.ordem_compra o JOIN orbeq_mat.item_compra i"
         " ON i.ano_ordem_compra = o.ano_ordem_compra"
         " AND i.numero_ordem_compra = o.numero_ordem_compra"
         " WHERE i.codigo_material = 2003 AND o.numero_processo IS NOT NULL"
         " AND NOT EXISTS (SELECT 1 FROM orbeq_mat.ordem_compra_entregue e"
         " WHERE e.ano_ordem_compra = o.ano_ordem_compra"
         " AND e.numero_ordem_compra = o.numero_ordem_compra)"},
    };
    // The three sections are checked independently, and a failure names the empty one.
    for (const auto &c : cases)
        EXPECT_NE(db().Value(c.sql), "0") << c.label;
}

// New rows take keys after the demo's: every sequence is past the highest key it serves.
TEST_F(Demo, SequencesContinueAfterTheDemoKeys)
{
    // The table and column name the key that the sequence provides. They are pasted into the SQL
    // as they stand, so they must be valid identifiers, including the schema.
    struct Case {
        const char *sequence;
        const char *table;
        const char *column;
    };
    // The sequences are paired with their keys by hand, so a sequence that is not in this list is
    // not checked.
    const Case cases[] = {
        {"orbeq_mat.sq_numero_processo_compra", "orbeq_mat.processo_compra", "numero_processo"},
        {"orbeq_mat.sq_cotacao_compra", "orbeq_mat.cotacao_compra", "id_cotacao_compra"},
        {"orbeq_mat.sq_cotacao_compra_fornecedor", "orbeq_mat.cotacao_compra_fornecedor",
         "id_cotacao_compra_fornecedor"},
        {"orbeq_mat.sq_solicitacao_compra", "orbeq_mat.solicitacao_compra", "numero_solicitacao"},
        {"orbeq_mat.sq_numero_ordem_compra", "orbeq_mat.ordem_compra", "numero_ordem_compra"},
        {"orbeq_mat.sq_item_compra", "orbeq_mat.item_compra", "id_item_compra"},
        {"orbeq_mat.sq_pagamento_ordem", "orbeq_mat.pagamento_ordem", "id_pagamento_ordem"},
        {"orbeq_mat.sq_condicao_pagamento_compra", "orbeq_mat.condicao_pagamento_compra",
         "id_condicao_pagamento_compra"},
        {"orbeq_mat.sq_parametro_materiais", "orbeq_mat.parametro_materiais",
         "id_parametro_materiais"},
        {"orbeq_ger.sq_alcada_wf", "orbeq_ger.alcada_wf", "id_alcada_wf"},
        {"orbeq_ger.sq_workflow_item", "orbeq_ger.workflow_item", "id_workflow_item"},
        {"orbeq_ger.sq_historico_workflow", "orbeq_ger.historico_workflow",
         "id_historico_workflow"},
        {"orbeq_ven.sq_entidade_email", "orbeq_ven.entidade_email", "id_entidade_email"},
    };
    // If the highest key is 24, nextval must give at least 25. A sequence left at its start would
    // give 1, and a later insert would run into an existing key. An empty table fails as well: its
    // max is NULL, and so is the comparison, not true. Calling nextval uses up the number even in
    // a transaction that is rolled back, so each run leaves a gap in the shared demo database.
    for (const auto &c : cases)
        EXPECT_EQ(db().Value(std::string("SELECT nextval('") + c.sequence + "') > (SELECT max(" +
                             c.column + ") FROM " + c.table + ")"),
                  "t")
            << c.sequence;
}

// The demo users log in with the cluster's password and hold the rights they were given.
TEST_F(Demo, DemoUsersLogInWithTheirRights)
{
    // The rights are the results of get_no_insert, get_no_update and get_no_delete, in that order
    // and separated by slashes. The companies are the codes that the user finds in
    // empresas_permitidas.
    struct Case {
        const char *user;
        const char *rights;
        const char *companies;
    };
    // The three users differ on purpose in both columns: COMPRADOR2 has 1 in the update place and
    // lacks company 3, while APROVADOR1 has 1 for insert and delete and lacks company 2. A result
    // that ignored who is logged in could not match all three.
    const Case cases[] = {
        {"COMPRADOR1", "0/0/0", "1,2,3"},
        {"COMPRADOR2", "0/1/0", "1,2"},
        {"APROVADOR1", "1/0/1", "1,3"},
    };
    for (const auto &c : cases) {
        // AppSession does not fit here: it connects to the suite's database instead of the demo's,
        // and it switches the role at once, while the next check needs the login user before the
        // switch.
        auto s = scratch_->Connect(c.user);
        // A login on its own must not read the tables. This has to run before SET ROLE, and it
        // looks for the English message so that another error does not pass as a refusal.
        EXPECT_NE(
            s->ErrorOf("SELECT count(*) FROM orbeq_mat.processo_compra").find("permission denied"),
            std::string::npos)
            << c.user << " reads without the application role";
        // From here on the statements run with the rights of orbeq_user. PostgreSQL allows the
        // switch only to members of the role, so it also shows that the login was given it.
        s->Exec("SET ROLE orbeq_user");
        // The same query that was refused above now returns rows, so the role alone makes the
        // difference.
        EXPECT_NE(s->Value("SELECT count(*) FROM orbeq_mat.processo_compra"), "0") << c.user;
        // The three values are joined into one text, such as 0/1/0 for COMPRADOR2, and compared in
        // one go.
        EXPECT_EQ(
            s->Value(
                "SELECT pkg_orbeq.get_no_insert() || '/' || pkg_orbeq.get_no_update() || '/' ||"
                " pkg_orbeq.get_no_delete()"),
            c.rights)
            << c.user;
        EXPECT_EQ(s->Value("SELECT string_agg(CAST(codigo_empresa AS text), ',' ORDER BY 1)"
                           " FROM orbeq.empresas_permitidas"),
                  c.companies)
            << c.user;
        // SET ROLE changes current_user but not session_user, so the employee is still found by
        // the login name. Exactly one row is expected: neither a missing nor a duplicated employee
        // passes.
        EXPECT_EQ(
            s->Value("SELECT count(*) FROM orbeq_rh.funcionario WHERE username = session_user"),
            "1")
            << c.user;
    }
}

// The approval rule sets carry the hours they were written at, not midnight, and every active
// employee with a login user is an entity, so the approver picker shows each one's "ID".
TEST_F(Demo, ApprovalSetsAndApproversAreConsistent)
{
    // Unlike the cases that only ask for some rows, these compare the exact text.
    struct Case {
        const char *label;
        const char *sql;
        const char *expected;
    };
    // The first case expects exactly two sets, in key order: the first created at 09:00 and
    // changed at 15:00, the second at 10:00 and 11:00. In the second case trunc() drops the time,
    // so a date equals its own trunc only at midnight; one at 09:00 differs and is not counted. In
    // the third the join asks for the same name as well as the same key, so an employee linked to
    // an entity of another name counts as having none.
    const Case cases[] = {
        {"sets' creation and change times",
         "SELECT string_agg(to_char(data_criacao, 'HH24:MI') || '-' || "
         "to_char(data_alteracao, 'HH24:MI'), ',' ORDER BY id_alcada_wf) FROM orbeq_ger.alcada_wf",
         "09:00-15:00,10:00-11:00"},
        {"rows written at midnight",
         "SELECT count(*) FROM (SELECT data_criacao FROM orbeq_ger.alcada_wf_grupo"
         " UNION ALL SELECT data_criacao FROM orbeq_ger.alcada_wf_grupo_valor"
         " UNION ALL SELECT data_criacao FROM orbeq_ger.alcada_wf_custo"
         " UNION ALL SELECT data_criacao FROM orbeq_ger.alcada_wf_custo_valor) d"
         " WHERE data_criacao = trunc(data_criacao)",
         "0"},
        {"approvers without an entity",
         "SELECT count(*) FROM orbeq_rh.funcionario f"
         " LEFT JOIN orbeq_ven.entidade e ON e.id_entidade = f.id_entidade AND e.nome = f.nome"
         " WHERE f.situacao = 'A' AND f.username IS NOT NULL AND e.id_entidade IS NULL",
         "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(db().Value(c.sql), c.expected) << c.label;
}

// The processes' change history, the orders, their approvals and the receipt divergences carry
// the hours they were written at: a time is never lost to an integer division of hours by 24.
TEST_F(Demo, ProcessAndOrderTimesKeepTheirHours)
{
    // The query reduces dates to hours and minutes, so the expected text does not depend on the
    // day the demo was loaded.
    struct Case {
        const char *label;
        const char *sql;
        const char *expected;
    };
    // With integers 9 / 24 is 0, so a date plus that stays at 00:00, which would show in these
    // texts. With DISTINCT a single expected hour means that all dated rows share it; orders
    // without an approval date are NULL and string_agg skips them. The quotation changes are
    // sorted by quotation and then by full date, so 09:00 can follow 16:00. An open divergence
    // item has no approval time, and coalesce leaves its second half empty: 09:00-.
    const Case cases[] = {
        {"quotation changes",
         "SELECT string_agg(to_char(data_alteracao, 'HH24:MI'), ',' ORDER BY id_cotacao_compra,"
         " data_alteracao) FROM orbeq_mat.hist_alt_cotacao_compra",
         "10:30,16:00,09:00"},
        {"process orders' creation",
         "SELECT string_agg(DISTINCT to_char(data_criacao, 'HH24:MI'), ',')"
         " FROM orbeq_mat.ordem_compra WHERE direta = 0",
         "11:00"},
        {"process orders' approval",
         "SELECT string_agg(DISTINCT to_char(data_aprovado, 'HH24:MI'), ',')"
         " FROM orbeq_mat.ordem_compra WHERE direta = 0",
         "15:30"},
        {"direct orders' creation",
         "SELECT string_agg(DISTINCT to_char(data_criacao, 'HH24:MI'), ',')"
         " FROM orbeq_mat.ordem_compra WHERE direta = 1",
         "10:00"},
        {"direct orders' approval",
         "SELECT string_agg(DISTINCT to_char(data_aprovado, 'HH24:MI'), ',')"
         " FROM orbeq_mat.ordem_compra WHERE direta = 1",
         "16:00"},
        {"divergence items",
         "SELECT string_agg(to_char(data_criacao, 'HH24:MI') || '-' ||"
         " coalesce(to_char(data_aprovacao, 'HH24:MI'), ''), ',' ORDER BY "
         "id_nota_entrada_ocorr_item)"
         " FROM orbeq_mat.nota_entrada_ocorr_item",
         "09:00-,09:00-14:00"},
        {"divergence log",
         "SELECT string_agg(to_char(data, 'HH24:MI'), ',' ORDER BY id_nota_entrada_ocorr_log)"
         " FROM orbeq_mat.nota_entrada_ocorr_log",
         "09:00,14:00"},
    };
    // The exact lists also fix how many rows there are where DISTINCT is not used: a third
    // divergence item or log entry in the demo has to be added to the expected text.
    for (const auto &c : cases)
        EXPECT_EQ(db().Value(c.sql), c.expected) << c.label;
}
