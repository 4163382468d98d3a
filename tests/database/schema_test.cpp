// The shared database as the libraries find it: every table with its key, the types and
// defaults the screens rely on, the declared foreign keys and what deleting a parent does,
// and the rules the database itself enforces.
#include "tests/database/database_support.h"
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

#include <string>

using vex::test::SuiteDatabase;

namespace {

// Pairs a schema-qualified table name with the text that PrimaryKey must return for it. The
// comparison is on the whole string, so column order and the comma plus space between columns both
// count: "codigo_banco, codigo_agencia" matches orbeq_fin.agencia, while the same columns swapped
// or joined by a bare comma do not.
struct TableKey {
    // Spliced unescaped into a quoted SQL literal and then parsed by to_regclass, so it must hold
    // no single quote and must carry its schema; otherwise the result would depend on the
    // connection's search path.
    const char *table;
    const char *key; // primary-key columns in order; empty for a table without a key
};

// Every table of the inventory with its key.
const TableKey kTables[] = {
    {"orbeq.auto_texto", "id_auto_texto"},
    {"orbeq.clausula_in", ""},
    {"orbeq.config_orbeq", ""},
    {"orbeq.direito_usuario", "username"},
    {"orbeq.dual", ""},
    {"orbeq.empresa_usuario", "username, codigo_empresa"},
    {"orbeq.erro_mensagem", "padrao"},
    {"orbeq.job_servidor", "job"},
    {"orbeq.log_orbeq", ""},
    {"orbeq.notificacao", "id_notificacao"},
    {"orbeq.notificacao_anexo", "id_notificacao_anexo"},
    {"orbeq.orbeq_session", ""},
    {"orbeq.processo_notificacao", "id_processo_notificacao"},
    {"orbeq_fin.agencia", "codigo_banco, codigo_agencia"},
    {"orbeq_fin.banco", "codigo_banco"},
    {"orbeq_fin.cidade", "id_cidade"},
    {"orbeq_fin.cliente", "codigo_cliente"},
    {"orbeq_fin.conta_corrente", "sequencial_conta_corrente"},
    {"orbeq_fin.cotacao_indice", "codigo_indice, data"},
    {"orbeq_fin.credito_pagar", "id_credito_pagar"},
    {"orbeq_fin.credito_pagar_identificado", "id_credito_pagar_identificado"},
    {"orbeq_fin.especie_cobranca", "id_especie_cobranca"},
    {"orbeq_fin.especie_titulo", "sequencial_especie_titulo"},
    {"orbeq_fin.feriado", "codigo_empresa, data"},
    {"orbeq_fin.indice", "codigo_indice"},
    {"orbeq_fin.ocorrencia_pagar", "id_ocorrencia_pagar"},
    {"orbeq_fin.pagamento_fatura", "id_pagamento_fatura"},
    {"orbeq_fin.representante", "codigo_representante"},
    {"orbeq_fin.tipo_baixa", "codigo_tipo_baixa"},
    {"orbeq_fin.titulo_pagar", "sequencial_titulo_pagar"},
    {"orbeq_fis.conta_contabil", "codigo_conta_contabil"},
    {"orbeq_fis.conta_contabil_objeto_custo", "codigo_conta_contabil, codigo_objeto_custo"},
    {"orbeq_fis.empresa", "codigo_empresa"},
    {"orbeq_fis.filial", "codigo_empresa, codigo_empresa_filial"},
    {"orbeq_fis.inconsistencia_contabilizacao", ""},
    {"orbeq_fis.inconsistencia_simulada", ""},
    {"orbeq_ger.alcada_wf", "id_alcada_wf"},
    {"orbeq_ger.alcada_wf_custo", "id_alcada_wf_custo"},
    {"orbeq_ger.alcada_wf_custo_valor", "id_alcada_wf_custo_valor"},
    {"orbeq_ger.alcada_wf_grupo", "id_alcada_wf_grupo"},
    {"orbeq_ger.alcada_wf_grupo_valor", "id_alcada_wf_grupo_valor"},
    {"orbeq_ger.empenho", "codigo_empenho"},
    {"orbeq_ger.empenho_conta", "codigo_empenho, codigo_objeto_custo, codigo_empresa"},
    {"orbeq_ger.grupo_empenho", "codigo_grupo_empenho"},
    {"orbeq_ger.grupo_workflow", "id_grupo_workflow"},
    {"orbeq_ger.historico_workflow", "id_historico_workflow"},
    {"orbeq_ger.objeto_custo", "codigo_objeto_custo"},
    {"orbeq_ger.objeto_custo_funcionario", "codigo_funcionario, codigo_objeto_custo"},
    {"orbeq_ger.tabela_rateio", "id_tabela_rateio"},
    {"orbeq_ger.tabela_rateio_item", "id_tabela_rateio_item"},
    {"orbeq_ger.workflow", "id_workflow"},
    {"orbeq_ger.workflow_item", "id_workflow_item"},
    {"orbeq_man.ordem_servico", "sequencial_ordem_servico"},
    {"orbeq_mat.alcada", "sequencial_alcada"},
    {"orbeq_mat.alcada_especial", "sequencial_alcada_especial"},
    {"orbeq_mat.almoxarifado", "codigo_almoxarifado"},
    {"orbeq_mat.aprovacao_ordem_compra", "id_aprovacao_ordem_compra"},
    {"orbeq_mat.brc_homolog_fornec_material", "id_homolog_fornec_material"},
    {"orbeq_mat.brc_homolog_fornecedor", "id_homolog_fornecedor"},
    {"orbeq_mat.brc_tipo_material", "id_tipo_material_brc"},
    {"orbeq_mat.categoria_compra_direta", "id_categoria_compra_direta"},
    {"orbeq_mat.condicao_pagamento_compra", "id_condicao_pagamento_compra"},
    {"orbeq_mat.condicao_pagamento_compra_item", "id_condicao_pagamento_compra_i"},
    {"orbeq_mat.condicoes_compra", "codigo_empresa, codigo_condicao_compra"},
    {"orbeq_mat.contrato_fornecedor", "id_contrato_fornecedor"},
    {"orbeq_mat.contrato_fornecedor_item", "id_contrato_fornecedor_item"},
    {"orbeq_mat.conversao_unidade", "codigo_material, unidade_medida_conversao"},
    {"orbeq_mat.cotacao_compra", "id_cotacao_compra"},
    {"orbeq_mat.cotacao_compra_forma_pagar", "id_cotacao_compra_forma_pagar"},
    {"orbeq_mat.cotacao_compra_fornecedor", "id_cotacao_compra_fornecedor"},
    {"orbeq_mat.cotacao_compra_material", "id_cotacao_compra_material"},
    {"orbeq_mat.cotacao_compra_material_log", "id_cotacao_compra_material_log"},
    {"orbeq_mat.endereco_almoxarifado", "id_endereco_almoxarifado"},
    {"orbeq_mat.especie", "codigo_especie"},
    {"orbeq_mat.estoque", "id_estoque"},
    {"orbeq_mat.familia", "codigo_familia"},
    {"orbeq_mat.forma_pagamento", "codigo_forma_pagamento"},
    {"orbeq_mat.fornecedor", "codigo_fornecedor"},
    {"orbeq_mat.grupo", "codigo_familia, codigo_grupo"},
    {"orbeq_mat.grupo_conta_contabil", ""},
    {"orbeq_mat.grupo_fornecedor", "codigo_familia, codigo_grupo, codigo_fornecedor"},
    {"orbeq_mat.grupo_objeto_empenho", ""},
    {"orbeq_mat.grupo_usuario", "codigo_familia, codigo_grupo, usuario"},
    {"orbeq_mat.hist_alt_cotacao_compra", ""},
    {"orbeq_mat.historico_bloqueio_material", "codigo_material, data"},
    {"orbeq_mat.identificacao", "codigo_identificacao"},
    {"orbeq_mat.item_compra", "id_item_compra"},
    {"orbeq_mat.item_compra_custo", "id_item_compra_custo"},
    {"orbeq_mat.item_entrada", "sequencial_item_entrada"},
    {"orbeq_mat.local_entrega", "sequencial_local_entrega"},
    {"orbeq_mat.material", "codigo_material"},
    {"orbeq_mat.material_fornecedor", "codigo_material, codigo_fornecedor"},
    {"orbeq_mat.material_saida_codbarras", "id_material_saida_codbarras"},
    {"orbeq_mat.motivo_bloqueio_material", "id_motivo_bloqueio_material"},
    {"orbeq_mat.nota_devolucao", "id_nota_devolucao"},
    {"orbeq_mat.nota_entrada", "sequencial_nota_entrada"},
    {"orbeq_mat.nota_entrada_divergencia", "id_nota_entrada_divergencia"},
    {"orbeq_mat.nota_entrada_ocorr_item", "id_nota_entrada_ocorr_item"},
    {"orbeq_mat.nota_entrada_ocorr_log", "id_nota_entrada_ocorr_log"},
    {"orbeq_mat.nota_entrada_ocorrencia", "id_nota_entrada_ocorrencia"},
    {"orbeq_mat.nota_entrada_parametros", "codigo_empresa"},
    {"orbeq_mat.nota_saida", "sequencial_nota_saida"},
    {"orbeq_mat.ocorrencias_compras", "id_ocorrencias_compras"},
    {"orbeq_mat.ordem_compra", "ano_ordem_compra, numero_ordem_compra"},
    {"orbeq_mat.ordem_compra_entregue",
     "ano_ordem_compra, numero_ordem_compra, sequencial_nota_entrada"},
    {"orbeq_mat.pagamento_compra",
     "ano_processo, numero_processo, codigo_fornecedor, codigo_forma_pagamento"},
    {"orbeq_mat.pagamento_ordem", "id_pagamento_ordem"},
    {"orbeq_mat.parametro_cotacao_participante",
     "id_parametro_materiais, id_param_cotacao_participante"},
    {"orbeq_mat.parametro_materiais", "id_parametro_materiais"},
    {"orbeq_mat.parametro_materiais_usuario_cp", "id_parametro_materiais_usuario"},
    {"orbeq_mat.participante_compra", "ano_processo, numero_processo, codigo_fornecedor"},
    {"orbeq_mat.processo_compra", "ano_processo, numero_processo"},
    {"orbeq_mat.saldo_estoque", "codigo_material, codigo_almoxarifado, mes"},
    {"orbeq_mat.solicitacao_compra", "ano_solicitacao, numero_solicitacao"},
    {"orbeq_mat.solicitacao_compra_anexos", "id_solicitacao_compra_anexos"},
    {"orbeq_mat.tipo_movimentacao", "codigo_tipo_movimentacao"},
    {"orbeq_mat.unidade_medida", "codigo_unidade_medida"},
    {"orbeq_mat.usuario_alcada", "sequencial_alcada, codigo_usuario"},
    {"orbeq_mat.usuario_alcada_especial", "sequencial_alcada_especial, codigo_usuario"},
    {"orbeq_pcp.motivo_bloqueio", "id_motivo_bloqueio"},
    {"orbeq_pcp.setor_industria", "id_setor_industria"},
    {"orbeq_rh.funcionario", "codigo_funcionario"},
    {"orbeq_ven.categoria_pedido", "sequencial_categoria_pedido"},
    {"orbeq_ven.condicao_pagamento", "sequencial_condicao_pagamento"},
    {"orbeq_ven.entidade", "id_entidade"},
    {"orbeq_ven.entidade_email", "id_entidade_email"},
    {"orbeq_ven.layout_exp", "id_layout_exp"},
    {"orbeq_ven.linha", "sequencial_linha"},
    {"orbeq_ven.relacionamento_entidade", "id_entidade, codigo_tipo_entidade"},
    {"orbeq_ven.tabela_preco", "sequencial_tabela_preco"},
    {"orbeq_ven.tipo_entidade", "codigo_tipo_entidade"},
    {"orbeq_ven.transportadora", "sequencial_transportadora"},
};

// Primary-key columns of a table in order, "" without a key; throws when the table is missing.
std::string PrimaryKey(const std::string &table)
{
    // The conkey array holds column numbers in key order, and WITH ORDINALITY keeps each position
    // so that string_agg can sort by it; without that ORDER BY the column order would be left to
    // the planner. A table without a primary key gives a NULL aggregate, which coalesce turns into
    // "". For an unknown name to_regclass gives NULL, the outer WHERE removes the only row, and
    // Value has nothing to return. That keeps "no key" apart from "no table".
    return SuiteDatabase::Get().Admin().Value(
        "SELECT coalesce((SELECT string_agg(a.attname, ', ' ORDER BY k.ord)"
        "  FROM pg_constraint c CROSS JOIN LATERAL unnest(c.conkey) WITH ORDINALITY k (attnum, ord)"
        "  JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.attnum"
        " WHERE c.conrelid = to_regclass('" +
        table +
        "') AND c.contype = 'p'), '')"
        " FROM (SELECT to_regclass('" +
        table + "') AS t) x WHERE x.t IS NOT NULL");
}

// Gives the one-letter relkind of the catalog: "r" for an ordinary table, "v" for a view, "S" for
// a sequence. A name that exists as another kind, such as a materialized view ("m") or a
// partitioned table ("p"), comes back with its own letter and so fails the comparison in the
// tests.
std::string RelationKind(const std::string &name)
{
    // For an unknown name to_regclass yields NULL instead of raising an error, and a comparison
    // with NULL matches no row, so absence shows up as an empty result.
    auto rows = SuiteDatabase::Get().Admin().Rows(
        "SELECT relkind FROM pg_class WHERE oid = to_regclass('" + name + "')");
    // An oid is unique in pg_class, so there is at most one row. The word "missing" cannot be
    // confused with a relkind, which is a single letter, and it makes a failed expectation
    // readable.
    return rows.empty() ? "missing" : rows[0][0];
}

// Runs statements in a transaction that is rolled back, so fixtures leave nothing behind.
class Rollback {
public:
    // PostgreSQL does not nest transactions: a second BEGIN on the same connection only warns, and
    // the inner guard's ROLLBACK would end the outer transaction too. Use one guard at a time per
    // connection, and run no COMMIT while it lives.
    explicit Rollback(const vex::test::Connection &conn) : conn_(conn) { conn_.Exec("BEGIN"); }
    // Runs on every normal exit from the scope and while an exception unwinds through it. ROLLBACK
    // is also accepted after a failed statement has aborted the transaction, when PostgreSQL
    // refuses ordinary commands.
    ~Rollback() { conn_.Exec("ROLLBACK"); }

private:
    // Held by reference, so the connection must outlive the guard. Only statements sent through
    // this same connection are undone.
    const vex::test::Connection &conn_;
};

} // namespace

// A new database takes the whole schema and the packages without an error.
TEST(Schema, LoadsIntoAFreshDatabase)
{
    // CREATE DATABASE and DROP DATABASE are refused inside a transaction block, so this test
    // cannot use Rollback and has to remove what it creates itself.
    auto &admin = SuiteDatabase::Get().Admin();
    // Derived from the suite's own database name, so a suite database called abc gives abc_fresh.
    // It goes into the SQL unquoted and must therefore stay a plain identifier.
    const std::string name = SuiteDatabase::Get().Name() + "_fresh";
    // PostgreSQL rejects the statement when a database of that name already exists, so the name
    // has to be free before each run.
    admin.Exec("CREATE DATABASE " + name);
    auto [status, out] = vex::test::RunClusterScript("load-schema " + name);
    // The drop comes before the expectations because status and output are already held in local
    // variables, so the database goes away whatever the checks find. FORCE ends sessions still
    // connected to it, which would otherwise make the drop fail.
    admin.Exec("DROP DATABASE " + name + " WITH (FORCE)");
    EXPECT_EQ(status, 0) << out;
    // Checked apart from the exit status, so that an error which was printed but did not change
    // the status still fails the test. The search is case-sensitive.
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
    // A script that did nothing and returned 0 would pass the two checks above; this one demands
    // the closing message, with the name of this very database in it.
    EXPECT_NE(out.find("schema and packages loaded into " + name), std::string::npos) << out;
}

// Every table the libraries use exists, keyed as the screens' statements locate its rows.
TEST(Schema, EveryTableExistsWithItsKey)
{
    // The check runs one way, from the list to the database: a table that exists but is not listed
    // goes unnoticed. A new table needs its own entry in kTables to be covered.
    for (const auto &t : kTables) {
        // EXPECT records a failure and carries on, so a missing table is first reported here as
        // "missing"; PrimaryKey then throws for it and ends the loop, leaving the later entries
        // unchecked in that run.
        EXPECT_EQ(RelationKind(t.table), "r") << t.table;
        // An empty key is an expectation too: giving orbeq.dual a primary key would fail here
        // until its entry in the list is changed.
        EXPECT_EQ(PrimaryKey(t.table), t.key) << t.table;
    }
}

// Views and sequences the libraries read by name.
TEST(Schema, EveryViewAndSequenceExists)
{
    // Names are written as an unquoted SQL identifier would be, since to_regclass parses them that
    // way; the dollar sign in sys.user$ is legal after the first character. A materialized view
    // would not satisfy the "v" expected below.
    const char *views[] = {
        "orbeq.empresas_permitidas",
        "orbeq_fis.v_grupo_tensao",
        "orbeq_fis.v_tipo_ligacao",
        "orbeq_mat.v_almoxarifado",
        "orbeq_mat.v_brc_homolog_forncedor",
        "orbeq_mat.v_conversao_unidade",
        "orbeq_mat.v_devolucao_financeira_default",
        "orbeq_mat.v_historico_consumo_compra",
        "orbeq_mat.v_material",
        "orbeq_mat.v_ordem_compra_direta",
        "orbeq_mat.v_solicitacao_compra_aberto",
        "orbeq_ven.v_entidade",
        "public.all_users",
        "public.dba_jobs",
        "sys.user$",
        "sys.sysauth$",
    };
    for (const char *v : views)
        EXPECT_EQ(RelationKind(v), "v") << v;
    // Sequence names must be listed literally, because they do not always follow the key column
    // they resemble: id_param_cotacao_participante has sq_param_cotacao_participante, but
    // id_condicao_pagamento_compra_i belongs to a table whose name ends in _item. The expected
    // kind is a capital "S".
    const char *sequences[] = {
        "orbeq.sq_notificacao",
        "orbeq.sq_notificacao_anexo",
        "orbeq_ven.sq_entidade_email",
        "orbeq_mat.sq_numero_processo_compra",
        "orbeq_mat.sq_cotacao_compra",
        "orbeq_mat.sq_cotacao_compra_fornecedor",
        "orbeq_mat.sq_cotacao_compra_forma_pagar",
        "orbeq_mat.sq_cotacao_compra_material",
        "orbeq_mat.sq_cotacao_compra_material_log",
        "orbeq_mat.sq_solicitacao_compra",
        "orbeq_mat.sq_solicitacao_compra_anexos",
        "orbeq_mat.sq_condicao_pagamento_compra",
        "orbeq_mat.sq_condicao_pagamento_compra_i",
        "orbeq_mat.sq_numero_ordem_compra",
        "orbeq_mat.sq_item_compra",
        "orbeq_mat.sq_item_compra_custo",
        "orbeq_mat.sq_pagamento_ordem",
        "orbeq_mat.sq_parametro_materiais",
        "orbeq_mat.sq_param_cotacao_participante",
        "orbeq_mat.sq_material_saida_codbarras",
        "orbeq_mat.sq_parametro_materiais_usuario",
        "orbeq_ger.sq_alcada_wf",
        "orbeq_ger.sq_alcada_wf_grupo",
        "orbeq_ger.sq_alcada_wf_grupo_valor",
        "orbeq_ger.sq_alcada_wf_custo",
        "orbeq_ger.sq_alcada_wf_custo_valor",
        "orbeq_ger.sq_grupo_workflow",
        "orbeq_ger.sq_workflow",
        "orbeq_ger.sq_workflow_item",
        "orbeq_ger.sq_historico_workflow",
    };
    for (const char *s : sequences)
        EXPECT_EQ(RelationKind(s), "S") << s;
}

// The per-company parameters row carries every column its editor writes.
TEST(Schema, ParametersRowHasAllItsColumns)
{
    // The exact count makes both an added and a dropped column fail, with 176 or 174 instead of
    // 175, but a renamed or retyped column passes. The view information_schema.columns lists only
    // columns the current role may access, so the role of the Admin connection matters as well.
    EXPECT_EQ(SuiteDatabase::Get().Admin().Value(
                  "SELECT count(*) FROM information_schema.columns"
                  " WHERE table_schema = 'orbeq_mat' AND table_name = 'parametro_materiais'"),
              "175");
}

// Oracle types map as the statements expect: dates keep the time of day, money and
// percentages stay exact decimals, texts are varchar2 of the screens' lengths.
TEST(Schema, ColumnTypesFollowTheOracleMapping)
{
    // The type member is the exact text of format_type, including length or precision and scale. A
    // whole number therefore reads numeric(5,0), even if its declaration said numeric(5).
    struct Case {
        const char *table;
        const char *column;
        const char *type;
    };
    const Case cases[] = {
        {"orbeq_mat.processo_compra", "data_abertura", "oracle.date"},
        {"orbeq_mat.processo_compra", "descricao", "oracle.varchar2(100)"},
        {"orbeq_mat.ordem_compra", "valor_total", "numeric(15,2)"},
        {"orbeq_mat.ordem_compra", "desconto2", "numeric(9,4)"},
        {"orbeq_mat.cotacao_compra_material", "valor_unitario", "numeric(15,5)"},
        {"orbeq_mat.cotacao_compra_material", "justificativa_quantidade", "oracle.varchar2(500)"},
        {"orbeq_mat.item_compra", "quantidade", "numeric(15,4)"},
        {"orbeq_mat.condicao_pagamento_compra_item", "percentual_pagamento", "numeric(9,4)"},
        {"orbeq_mat.fornecedor", "chave_pix", "oracle.varchar2(77)"},
        {"orbeq_mat.fornecedor", "codigo_banco", "numeric(5,0)"},
        {"orbeq_mat.parametro_materiais", "hr_execucao_reserva", "numeric(17,15)"},
        {"orbeq_mat.parametro_materiais", "formato_mensagem_web", "text"},
        {"orbeq_mat.solicitacao_compra_anexos", "anexo", "bytea"},
        {"orbeq_fis.empresa", "logotipo", "bytea"},
        {"orbeq.notificacao", "mensagem", "text"},
        {"orbeq.config_orbeq", "faixa_numerica_produto_ini", "numeric(9,0)"},
    };
    // Outside the search path every type prints with its schema.
    auto &admin = SuiteDatabase::Get().Admin();
    // The function format_type leaves out the schema of a type that is visible on the search path.
    // With only pg_catalog there, oracle.date keeps its prefix and cannot be mistaken for
    // PostgreSQL's own date, which has no time of day. SET LOCAL lasts only until the transaction
    // ends, hence the BEGIN in the same call.
    admin.Exec("BEGIN; SET LOCAL search_path = pg_catalog");
    for (const auto &c : cases) {
        // The modifier atttypmod carries the length or precision; without it varchar2(100) and
        // varchar2(500) would print alike. The table names carry their schema, so they still
        // resolve under the narrowed search path. An unknown table or column matches no row.
        std::string sql = std::string("SELECT format_type(atttypid, atttypmod) FROM pg_attribute"
                                      " WHERE attrelid = to_regclass('") +
                          c.table + "') AND attname = '" + c.column + "'";
        EXPECT_EQ(admin.Value(sql), c.type) << c.table << "." << c.column;
    }
    // Ends the scope of SET LOCAL, so the shared Admin connection gets its earlier search path
    // back for the tests that follow.
    admin.Exec("ROLLBACK");
}

// Flags and amounts the screens add or compare never read NULL when an insert leaves them out.
TEST(Schema, FlagsAndAmountsDefaultWhenLeftOut)
{
    auto &admin = SuiteDatabase::Get().Admin();
    // The fixture rows stay uncommitted, so they are visible to the queries below only because
    // those run on the same connection.
    Rollback tx(admin);
    // Names just the columns given here and leaves out those queried below, so what the queries
    // read must come from the defaults. Adding one of the tested columns to an insert would make
    // its check meaningless.
    admin.Exec(
        "INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,"
        " sequencial_ordem_compra, codigo_empresa, codigo_fornecedor) VALUES (2026, 1, 1, 1, 1)");
    // The item points to order 2026/1 inserted above, so keep the parent first. Material 7 is not
    // created by this fixture; a foreign key on that column would require such a row to exist
    // beforehand.
    admin.Exec("INSERT INTO orbeq_mat.item_compra (id_item_compra, ano_ordem_compra,"
               " numero_ordem_compra, codigo_material) VALUES (1, 2026, 1, 7)");
    admin.Exec("INSERT INTO orbeq_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor,"
               " id_cotacao_compra, codigo_fornecedor, ordem) VALUES (1, 1, 1, 1)");
    // Refers to the supplier row with id 1 from the insert just before, so the two belong in this
    // order.
    admin.Exec("INSERT INTO orbeq_mat.cotacao_compra_material (id_cotacao_compra_material,"
               " id_cotacao_compra_fornecedor, codigo_material) VALUES (1, 1, 7)");
    admin.Exec(
        "INSERT INTO orbeq_mat.processo_compra (ano_processo, numero_processo, codigo_empresa,"
        " codigo_usuario) VALUES (2026, 1, 1, 'X')");
    admin.Exec("INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa)"
               " VALUES (1, 1)");
    // Each statement has to return a single value, and expected is its text form, so the scale of
    // a number counts: "0.00" and "0.0000" are different results.
    struct Case {
        const char *sql;
        const char *expected;
    };
    // Several columns are folded into one value to test them together. In a sum, a single NULL
    // makes the whole result NULL, so "0.00" shows that all four amounts of the order have a
    // value. In joined text each default has its place: "0/1" means 0 for vencimento_proximo_mes
    // and 1 for vencimento_proximo_mes_difal. The queries have no WHERE, so they count on the
    // fixture row being the only one in its table.
    const Case cases[] = {
        {"SELECT workflow || '/' || enviada || '/' || direta FROM orbeq_mat.ordem_compra", "0/0/0"},
        {"SELECT frete + ipi + acrescimos + desconto FROM orbeq_mat.ordem_compra", "0.00"},
        {"SELECT tipo_desconto || tipo_acrescimo FROM orbeq_mat.ordem_compra", "PP"},
        {"SELECT quantidade_recebida FROM orbeq_mat.item_compra", "0.0000"},
        {"SELECT desconto_valor + acrescimo_valor FROM orbeq_mat.item_compra", "0.00"},
        {"SELECT encerrada FROM orbeq_mat.cotacao_compra_fornecedor", "0"},
        {"SELECT vencedor || tipo_imposto FROM orbeq_mat.cotacao_compra_material", "0P"},
        {"SELECT redespacho FROM orbeq_mat.processo_compra", "0"},
        {"SELECT tamanho_maximo_anexo FROM orbeq_mat.parametro_materiais", "5.00"},
        {"SELECT dia_vencimento_difal || prefixo_documento_difal FROM "
         "orbeq_mat.parametro_materiais",
         "10DIFAL NF:"},
        {"SELECT vencimento_proximo_mes || '/' || vencimento_proximo_mes_difal"
         " FROM orbeq_mat.parametro_materiais",
         "0/1"},
        {"SELECT empenho_objeto_compra_direta || forma_gera_solicitacao_compra ||"
         " metodo_calc_prazo_entrega_oc || ressarcimento_automatico FROM "
         "orbeq_mat.parametro_materiais",
         "UOEN"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(admin.Value(c.sql), c.expected) << c.sql;
    // A default covers only a column that is left out; an explicit NULL has to be refused by the
    // database, and a non-empty error text shows that it was. The update needs the item row
    // inserted above, since on an empty table it would succeed without testing anything. Keep this
    // last: in PostgreSQL a failed statement aborts the open transaction, and later queries in it
    // would fail as well.
    EXPECT_NE(admin.ErrorOf("UPDATE orbeq_mat.item_compra SET quantidade_recebida = NULL"), "");
}
