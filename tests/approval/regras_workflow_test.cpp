// The server calls behind the rule-set list: generating the workflow of a set, copying a set to
// another company, clearing the changed marks and deactivating a generated group. Run as a login
// user with the application role, as the library runs them.
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

using vex::test::Connection;
using vex::test::SuiteDatabase;

namespace {

// Works with two connections: `admin` seeds the tables and reads the results, while `usuario`
// makes the calls under test. What a check sees is therefore what the call committed, read from
// another session.
class RegrasWorkflowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Deleting alcada_wf has to take its rules and bands along, since the fixed keys 101, 102,
        // 201, 301 and 1001 are inserted again for each test. Set 10 of company 1 has two stock
        // rules, one band at 5000 and one cost rule, all marked changed. Set 20 of company 2 has
        // one unmarked rule and serves as the bystander.
        admin.Exec(R"(
            DELETE FROM orbeq_ger.workflow_item; DELETE FROM orbeq_ger.workflow;
            DELETE FROM orbeq_ger.grupo_workflow; DELETE FROM orbeq_ger.alcada_wf;
            INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa, situacao, ativo)
                VALUES (10, 1, 2, 1), (20, 2, 1, 1);
            INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf,
                codigo_familia, codigo_grupo, alcada_valor, nivel_1, nivel_2, alterado)
                VALUES (101, 10, 1, 1, 1, 'CHEFE', NULL, 1), (102, 10, 1, 2, 0, 'CHEFE', 'DIRETOR', 1);
            INSERT INTO orbeq_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo_valor,
                id_alcada_wf_grupo, alcada_valor, nivel_1, nivel_3, alterado)
                VALUES (1001, 101, 5000, 'GERENTE', 'DIRETOR', 1);
            INSERT INTO orbeq_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf,
                codigo_objeto_custo, alcada_valor, nivel_4, alterado)
                VALUES (201, 10, 77, 0, 'PRESIDENTE', 1);
            INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf,
                codigo_familia, codigo_grupo, alcada_valor, nivel_1, alterado)
                VALUES (301, 20, 9, 9, 0, 'OUTRO', 0);
        )");
        // Lasts for the whole session, so the calls run with the rights of orbeq_user while the
        // login name stays XE_ALCADA.
        usuario->Exec("SET ROLE orbeq_user");
    }

    std::string Valor(const std::string &sql) { return admin.Value(sql); }

    Connection &admin = SuiteDatabase::Get().Admin();
    // Initialised after `admin` and before SetUp. The login must exist before the connection is
    // opened, hence the two steps in one initialiser.
    std::unique_ptr<Connection> usuario = [] {
        SuiteDatabase::Get().EnsureLoginUser("XE_ALCADA");
        return SuiteDatabase::Get().Connect("XE_ALCADA");
    }();
};

// One active generated group tied to the set, a step per rule and per band, an approver entry
// per level named; applying again replaces the group whole and leaves other sets' groups alone.
TEST_F(RegrasWorkflowTest, GerarRegrasBuildsTheSetsWorkflow)
{
    // Generated before set 10, so the count at the end can show that two generations of another
    // set left it in place.
    usuario->Exec("CALL pkg_regras_workflow.gerar_regras(20)");
    // The second pass would give two groups, or each step twice, if generating added to the old
    // workflow instead of replacing it.
    for (int vez = 0; vez < 2; ++vez) {
        usuario->Exec("CALL pkg_regras_workflow.gerar_regras(10)");
        // A second group of the set would show up as a comma and another triple, so this also
        // checks that there is exactly one.
        EXPECT_EQ(Valor("SELECT string_agg(id_tabela_base || '/' || ativo || '/' || origem, ',') "
                        "FROM orbeq_ger.grupo_workflow WHERE id_alcada_wf = 10"),
                  "2/1/A");
        // Each step reads family.group.cost object.limit, then its approvers as level, user,
        // operation and active flag. "1.1.-.5000.00:1GERENTEA1 3DIRETORA1" is the band of rule
        // 101: its limit, GERENTE at level 1 and DIRETOR at level 3. The empty level 2 gives no
        // entry. Ordering by step key also fixes the sequence: stock rules, then their band, then
        // the cost rule.
        EXPECT_EQ(Valor("SELECT string_agg(coalesce(CAST(w.codigo_familia AS text), '-') || '.' || "
                        "coalesce(CAST(w.codigo_grupo AS text), '-') || '.' || "
                        "coalesce(CAST(w.codigo_objeto_custo AS text), '-') || '.' || "
                        "coalesce(CAST(w.valor_limite AS text), '-') || ':' || "
                        "(SELECT string_agg(i.nivel || i.username || i.operacao || i.ativo, ' ' "
                        "ORDER BY i.nivel) FROM orbeq_ger.workflow_item i "
                        "WHERE i.id_workflow = w.id_workflow), ', ' ORDER BY w.id_workflow) "
                        "FROM orbeq_ger.workflow w JOIN orbeq_ger.grupo_workflow g "
                        "ON g.id_grupo_workflow = w.id_grupo_workflow WHERE g.id_alcada_wf = 10"),
                  "1.1.-.-:1CHEFEA1, 1.2.-.-:1CHEFEA1 2DIRETORA1, 1.1.-.5000.00:1GERENTEA1 "
                  "3DIRETORA1, -.-.77.-:4PRESIDENTEA1");
    }
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.grupo_workflow WHERE id_alcada_wf = 20"), "1");
    // An unknown set must raise an error; any text will do.
    EXPECT_NE(usuario->ErrorOf("CALL pkg_regras_workflow.gerar_regras(99)"), "");
}

// The copy: a new inactive, unapplied set of the target company with every rule and band under new
// keys, marked changed; a target with a set is refused and nothing is written.
TEST_F(RegrasWorkflowTest, CopiarRegrasCopiesTheWholeSet)
{
    usuario->Exec("CALL regras_workflow.copiar_regras(10, 3)");
    // The source set has situation 2 and active 1, so "0/0" shows that neither is carried over.
    // The creator is the login XE_ALCADA, not the role in force.
    EXPECT_EQ(Valor("SELECT situacao || '/' || ativo || '/' || usuario_criacao || '/' || "
                    "CAST(data_criacao IS NOT NULL AS text) FROM orbeq_ger.alcada_wf "
                    "WHERE codigo_empresa = 3"),
              "0/0/XE_ALCADA/true");
    // Leaving out keys 101 and 102 proves that the rules are new rows and not the old ones moved.
    // "1.2.0.DIRETOR.1" is family 1, group 2, not by value, level 2 DIRETOR, marked changed.
    EXPECT_EQ(Valor("SELECT string_agg(g.codigo_familia || '.' || g.codigo_grupo || '.' || "
                    "g.alcada_valor || '.' || coalesce(g.nivel_2, '-') || '.' || g.alterado, ',' "
                    "ORDER BY g.codigo_grupo) FROM orbeq_ger.alcada_wf_grupo g "
                    "JOIN orbeq_ger.alcada_wf a ON a.id_alcada_wf = g.id_alcada_wf "
                    "WHERE a.codigo_empresa = 3 AND g.id_alcada_wf_grupo NOT IN (101, 102)"),
              "1.1.1.-.1,1.2.0.DIRETOR.1");
    // The band is reached through the copied rule, so a band still hanging on rule 101 would not
    // be found here.
    EXPECT_EQ(
        Valor("SELECT string_agg(v.alcada_valor || v.nivel_1 || v.nivel_3 || v.alterado, ',') "
              "FROM orbeq_ger.alcada_wf_grupo_valor v JOIN orbeq_ger.alcada_wf_grupo g "
              "ON g.id_alcada_wf_grupo = v.id_alcada_wf_grupo JOIN orbeq_ger.alcada_wf a "
              "ON a.id_alcada_wf = g.id_alcada_wf WHERE a.codigo_empresa = 3"),
        "5000.00GERENTEDIRETOR1");
    EXPECT_EQ(Valor("SELECT string_agg(c.codigo_objeto_custo || c.nivel_4, ',') "
                    "FROM orbeq_ger.alcada_wf_custo c JOIN orbeq_ger.alcada_wf a "
                    "ON a.id_alcada_wf = c.id_alcada_wf WHERE a.codigo_empresa = 3"),
              "77PRESIDENTE");

    // Taken after the successful copy, so it already includes that copy's two rules: 3 seeded plus
    // 2.
    const std::string antes = Valor("SELECT count(*) FROM orbeq_ger.alcada_wf_grupo");
    // Company 2 already owns set 20, which is what the copy has to trip over.
    EXPECT_NE(usuario->ErrorOf("CALL regras_workflow.copiar_regras(10, 2)")
                  .find("Já existem regras de alçada para a empresa 2"),
              std::string::npos);
    // Here the target is free and the source is missing, so the error can only come from set 99.
    EXPECT_NE(usuario->ErrorOf("CALL regras_workflow.copiar_regras(99, 4)"), "");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf_grupo"), antes);
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf WHERE codigo_empresa = 4"), "0");
}

// A failure at the last band leaves nothing of the copy.
TEST_F(RegrasWorkflowTest, CopiarRegrasIsAllOrNothing)
{
    // The trigger fails the insert into the cost table, while the set's own row and its stock
    // rules go to other tables. Those would stay behind if the copy committed in parts.
    admin.Exec("CREATE OR REPLACE FUNCTION public.falha_faixa_custo() RETURNS trigger "
               "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'falha injetada'; END $$;"
               "CREATE TRIGGER falha_faixa_custo BEFORE INSERT ON orbeq_ger.alcada_wf_custo "
               "FOR EACH ROW EXECUTE FUNCTION public.falha_faixa_custo()");
    EXPECT_NE(usuario->ErrorOf("CALL regras_workflow.copiar_regras(10, 5)").find("falha injetada"),
              std::string::npos);
    // Has to go before the test ends: SetUp inserts into this same table and would fail in later
    // tests.
    admin.Exec("DROP TRIGGER falha_faixa_custo ON orbeq_ger.alcada_wf_custo");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf WHERE codigo_empresa = 5"), "0");
    // The three are the seeded rules 101, 102 and 301.
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf_grupo"), "3");
}

// Clearing the marks touches only the set's rules and bands; deactivating a group removes its
// steps and approvers and keeps the group inactive, another group whole.
TEST_F(RegrasWorkflowTest, LimpaAlteracaoEDesativaGrupo)
{
    // Rule 301 of set 20 is seeded unmarked. Marking it first lets a clear that reached beyond set
    // 10 show as "301=0".
    admin.Exec("UPDATE orbeq_ger.alcada_wf_grupo SET alterado = 1 WHERE id_alcada_wf_grupo = 301");
    usuario->Exec("SELECT orbeq_ger.limpa_alteracao_alcada(10)");
    EXPECT_EQ(Valor("SELECT string_agg(id_alcada_wf_grupo || '=' || alterado, ',' "
                    "ORDER BY id_alcada_wf_grupo) FROM orbeq_ger.alcada_wf_grupo"),
              "101=0,102=0,301=1");
    // No filter is needed, as the seed has a single band and a single cost rule, both of set 10.
    EXPECT_EQ(Valor("SELECT alterado FROM orbeq_ger.alcada_wf_grupo_valor"), "0");
    EXPECT_EQ(Valor("SELECT alterado FROM orbeq_ger.alcada_wf_custo"), "0");

    usuario->Exec("CALL pkg_regras_workflow.gerar_regras(10)");
    usuario->Exec("CALL pkg_regras_workflow.gerar_regras(20)");
    // The group's key is generated, so it is looked up and then used in the call and in the check
    // that its steps are gone.
    const std::string grupo =
        Valor("SELECT id_grupo_workflow FROM orbeq_ger.grupo_workflow WHERE id_alcada_wf = 10");
    usuario->Exec("SELECT orbeq_ger.desativa_grupo_workflow(" + grupo + ")");
    EXPECT_EQ(Valor("SELECT ativo FROM orbeq_ger.grupo_workflow WHERE id_alcada_wf = 10"), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.workflow WHERE id_grupo_workflow = " + grupo),
              "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.workflow w JOIN orbeq_ger.grupo_workflow g "
                    "ON g.id_grupo_workflow = w.id_grupo_workflow WHERE g.id_alcada_wf = 20"),
              "1");
    // Counted over the whole table: rule 301 names one level, so one approver entry is left, and
    // it belongs to set 20.
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.workflow_item"), "1");
}

} // namespace
