// The rule-set list: what each state offers, apply, activation and deactivation, copy and delete,
// each checked in the database.
#include "approval/forms/tf_alcadas_compra.h"
#include "approval/forms/tf_alcadas_compra_copia.h"
#include "approval/vexalc_biblioteca.h"

#include "core_xe/shell/biblioteca_xe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core_xe/conexao_xe_teste.h"

#include <QComboBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::SuiteDatabase;

namespace {

// Fixture that starts each test from the same two rule sets and drives the form through a real
// user session. Set 1 (company 91) is active with situation 2, pending changes; set 2 (company 92)
// is inactive with situation 0. Company 93 has no set, which leaves it free as a copy target.
class AlcadasCompraTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Workflows go before their groups and groups before the sets they point to, so no row is
        // deleted while another still refers to it. The sequences move to 1000 so that rows
        // created by the form cannot collide with the fixed ids 1, 2, 11 and 21.
        admin.Exec(R"(
            DELETE FROM orbeq_ger.workflow_item; DELETE FROM orbeq_ger.workflow;
            DELETE FROM orbeq_ger.grupo_workflow; DELETE FROM orbeq_ger.alcada_wf;
            DELETE FROM orbeq_fis.empresa WHERE codigo_empresa IN (91, 92, 93);
            INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) VALUES
                (91, 'Primeira'), (92, 'Segunda'), (93, 'Terceira');
            DELETE FROM orbeq.empresa_usuario WHERE username IN ('XE_ALCADAS', 'COMPRADOR2');
            INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES
                ('XE_ALCADAS', 91), ('XE_ALCADAS', 92), ('XE_ALCADAS', 93), ('COMPRADOR2', 91);
            DELETE FROM orbeq.direito_usuario WHERE username IN ('XE_ALCADAS', 'COMPRADOR2');
            INSERT INTO orbeq.direito_usuario VALUES ('XE_ALCADAS', 0, 0, 0), ('COMPRADOR2', 0, 1, 0);
            INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa, situacao, ativo,
                data_criacao, usuario_criacao) VALUES
                (1, 91, 2, 1, '2026-01-02 10:00:00', 'CRIADOR'),
                (2, 92, 0, 0, '2026-01-03 11:00:00', 'CRIADOR');
            INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf,
                codigo_familia, codigo_grupo, alcada_valor, nivel_1, alterado)
                VALUES (11, 1, 1, 1, 0, 'CHEFE', 1), (21, 2, 2, 2, 0, 'OUTRO', 1);
            SELECT setval('orbeq_ger.sq_alcada_wf', 1000), setval('orbeq_ger.sq_alcada_wf_grupo', 1000);
        )");
    }
    void TearDown() override
    {
        // Checks the scripted dialogs before the library is closed, so an expected message that
        // never appeared fails the test that queued it.
        dialogs.Verify();
        FinalizaBiblioteca();
    }
    // Opens a session for the given user and shows the list. The order matters: the library is
    // initialised, then connected, and only then can the form be created. Rows or rights changed
    // before this call are in place when the form first reads them; later changes need a reload.
    void Abre(const std::string &usuario = "XE_ALCADAS")
    {
        InicializaBiblioteca();
        SincronizaConexao(vex::test::TextoConexao(usuario, "91").constData());
        Application::Instance().CreateForm(F_Alcadas_Compra);
        F_Alcadas_Compra->FormShow();
        lista = F_Alcadas_Compra;
    }
    // Reads through the admin connection, not the form's session, so a check sees only what the
    // form has committed.
    std::string Valor(const std::string &sql) { return admin.Value(sql); }
    // Gives situation and active flag as one text: "2,1" is active with pending changes, "1,1"
    // applied, "0,1" active but not applied, "0,0" inactive.
    std::string Estado(int id)
    {
        return Valor(
            "SELECT situacao || ',' || ativo FROM orbeq_ger.alcada_wf WHERE id_alcada_wf = " +
            std::to_string(id));
    }

    vex::test::Connection &admin = SuiteDatabase::Get().Admin();
    ScriptedDialogs dialogs;
    // Borrowed from the global form pointer, null until Abre runs and replaced by each new Abre.
    TF_Alcadas_Compra *lista = nullptr;
};

// The list, the buttons of each state and the caption of the switch.
TEST_F(AlcadasCompraTest, ListAndButtonStates)
{
    Abre();
    EXPECT_EQ(lista->windowTitle(), "Alçadas de Compras Suprimentos");
    ASSERT_EQ(lista->MainTable->RecordCount(), 2);
    EXPECT_EQ(lista->MainTable->FieldByName("SITUACAO_DESCRICAO")->AsString(),
              "Possui alterações pendentes");
    // Only the creation date is seeded, so the last-change column falls back to it: 2026-01-02
    // 10:00:00 is shown as 02/01/2026 10:00, without seconds.
    EXPECT_EQ(lista->MainTable->FieldByName("DATA_ULTIMA_ALTERACAO")->AsString(),
              "02/01/2026 10:00");
    EXPECT_TRUE(lista->btnAplicar->isEnabled());
    // The ampersand is part of the button's text and marks its keyboard shortcut, so the
    // comparison must include it.
    EXPECT_EQ(lista->btnDesativar->text(), "Desativa&r");
    // Moves to set 2, which is inactive. The buttons must follow the current row without a reload.
    lista->MainTable->Next();
    EXPECT_FALSE(lista->btnAplicar->isEnabled());
    EXPECT_EQ(lista->btnDesativar->text(), "Ativa&r");
    EXPECT_EQ(lista->btnDesativar->toolTip(), "Ativar as regras de Alçada");
}

// A session sees only its companies' sets, and without the update right cannot change them.
TEST_F(AlcadasCompraTest, CompaniesAndRightsOfTheSession)
{
    Abre("COMPRADOR2");
    // Two sets exist, but this user belongs to company 91 only. The visible one is active and
    // pending, the state in which the first test finds apply enabled, so a disabled button here
    // comes from the rights.
    ASSERT_EQ(lista->MainTable->RecordCount(), 1);
    EXPECT_FALSE(lista->btnAplicar->isEnabled());
    EXPECT_FALSE(lista->btnCopiar->isEnabled());
    EXPECT_FALSE(lista->btnDesativar->isEnabled());
}

// Apply: refused while a hand-made group is active (even another company's); otherwise the
// generated group, the marks cleared and the set applied, in one transaction.
TEST_F(AlcadasCompraTest, ApplyAndItsRefusal)
{
    Abre();
    // Inserted with the list already open and tied to no set: apply has to look for hand-made
    // groups when it runs, not when the form loads.
    admin.Exec("INSERT INTO orbeq_ger.grupo_workflow (id_grupo_workflow, id_tabela_base, ativo, "
               "origem) VALUES (500, 2, 1, 'M')");
    const QString pergunta =
        "Confirma a aplicação das regras de alçada para o registro selecionado?";
    // The refusal comes after the user has confirmed, so the question is queued first and the
    // warning second.
    dialogs.Expect(Message::Confirmation, pergunta).Answer(mrYes);
    dialogs.Expect(
        Message::Warning,
        "Existem configurações de workflow feitas para compra de suprimentos. É "
        "necessário que elas sejam eliminadas para que as novas regras sejam aplicadas.");
    lista->btnAplicar->click();
    EXPECT_EQ(Estado(1), "2,1");
    // The group is switched off, not deleted, which shows that an inactive hand-made group does
    // not block apply.
    admin.Exec("UPDATE orbeq_ger.grupo_workflow SET ativo = 0 WHERE id_grupo_workflow = 500");

    // Nothing blocks apply any more, so the unchanged state below is due to the No alone.
    dialogs.Expect(Message::Confirmation, pergunta).Answer(mrNo);
    lista->btnAplicar->click();
    EXPECT_EQ(Estado(1), "2,1");

    dialogs.Expect(Message::Confirmation, pergunta).Answer(mrYes);
    dialogs.Expect(Message::Information, "As Regras de Alçada foram aplicadas com sucesso.");
    lista->btnAplicar->click();
    EXPECT_EQ(Estado(1), "1,1");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.grupo_workflow WHERE id_alcada_wf = 1 "
                    "AND ativo = 1 AND origem = 'A'"),
              "1");
    EXPECT_EQ(Valor("SELECT alterado FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 11"),
              "0");
    // Apply leaves the list on the same set with fresh values: the situation went from 2 to 1, so
    // there is nothing left to apply and the button goes off.
    EXPECT_EQ(lista->MainTable->FieldByName("ID_ALCADA_WF")->AsInteger(), 1);
    EXPECT_FALSE(lista->btnAplicar->isEnabled());
}

// A failure in the middle of apply leaves workflow, marks and set as they were.
TEST_F(AlcadasCompraTest, AFailedApplyChangesNothing)
{
    Abre();
    // The trigger fails the update of the set itself, while the generated group and the marks live
    // in other tables. Those can only come out unchanged if all three writes share one
    // transaction.
    admin.Exec("CREATE OR REPLACE FUNCTION public.falha_alcada() RETURNS trigger LANGUAGE plpgsql "
               "AS $$ BEGIN RAISE EXCEPTION 'falha injetada'; END $$;"
               "CREATE TRIGGER falha_alcada BEFORE UPDATE ON orbeq_ger.alcada_wf "
               "FOR EACH ROW EXECUTE FUNCTION public.falha_alcada()");
    dialogs
        .Expect(Message::Confirmation,
                "Confirma a aplicação das regras de alçada para o registro selecionado?")
        .Answer(mrYes);
    // The handler is called directly so that the exception reaches the test. The check is
    // non-fatal, so the trigger below is dropped even if nothing is thrown; left in place, it
    // would break later updates of the table.
    EXPECT_ANY_THROW(lista->btnAplicarClick());
    admin.Exec("DROP TRIGGER falha_alcada ON orbeq_ger.alcada_wf");
    EXPECT_EQ(Estado(1), "2,1");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.grupo_workflow"), "0");
    EXPECT_EQ(Valor("SELECT alterado FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 11"),
              "1");
}

// Activation keeps the situation; deactivating a set removes its own generated workflow only.
TEST_F(AlcadasCompraTest, ActivationAndDeactivation)
{
    Abre();
    // Both sets get generated workflow, so the test can tell removing set 1's from removing
    // everything. These changes bypass the form, hence the reload that follows.
    admin.Exec(
        "UPDATE orbeq_ger.alcada_wf SET ativo = 1 WHERE id_alcada_wf = 2;"
        "CALL pkg_regras_workflow.gerar_regras(1); CALL pkg_regras_workflow.gerar_regras(2)");
    lista->btnLocaliza->click();
    dialogs
        .Expect(Message::Confirmation,
                "Confirma a desativação das regras de alçada para o registro selecionado?")
        .Answer(mrYes);
    dialogs.Expect(Message::Information, "As Regras de Alçada foram desativadas.");
    lista->btnDesativar->click();
    // Deactivating clears the situation as well as the flag, from "2,1" to "0,0", so a set
    // activated again has to be applied again.
    EXPECT_EQ(Estado(1), "0,0");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.workflow w JOIN orbeq_ger.grupo_workflow g "
                    "ON g.id_grupo_workflow = w.id_grupo_workflow WHERE g.id_alcada_wf = 1"),
              "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.workflow w JOIN orbeq_ger.grupo_workflow g "
                    "ON g.id_grupo_workflow = w.id_grupo_workflow WHERE g.id_alcada_wf = 2 "
                    "AND g.ativo = 1"),
              "1");

    // The same button now asks about activation, because the current set has become inactive.
    dialogs
        .Expect(Message::Confirmation,
                "Confirma a ativação das regras de alçada para o registro selecionado?")
        .Answer(mrYes);
    dialogs.Expect(Message::Information,
                   "As Regras de Alçada estão ativas, mas ainda não foram aplicadas .");
    lista->btnDesativar->click();
    EXPECT_EQ(Estado(1), "0,1");
    // Apply is offered for an active set that is not yet applied: on for "0,1" and "2,1", off for
    // "1,1" and for the inactive "0,0".
    EXPECT_TRUE(lista->btnAplicar->isEnabled());
}

// Copy: a target with a set is refused; otherwise the copy, and the list back on the same set.
TEST_F(AlcadasCompraTest, CopyToAnotherCompany)
{
    Abre();
    // The callback runs while the copy dialog is open, inside the click on btnCopiar, so it must
    // be queued before that click. The company code is padded to three places in the list text; a
    // text not found would leave no company selected.
    dialogs.ExpectModal<TF_Alcadas_Compra_Copia>([](TF_Alcadas_Compra_Copia &f) {
        f.cbEmpresa->setCurrentIndex(f.cbEmpresa->findText("( 92) Segunda"));
        f.b_Copiar->click();
    });
    dialogs.Expect(Message::Warning, "Empresa destino possui parametrizações feitas. Elimine as "
                                     "configurações antes de efetuar a cópia.");
    lista->btnCopiar->click();
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf"), "2");

    dialogs.ExpectModal<TF_Alcadas_Compra_Copia>([](TF_Alcadas_Compra_Copia &f) {
        f.cbEmpresa->setCurrentIndex(f.cbEmpresa->findText("( 93) Terceira"));
        f.b_Copiar->click();
    });
    dialogs.Expect(Message::Information, "Cópia realizada com sucesso.");
    lista->btnCopiar->click();
    // The source is "2,1" but the copy starts as "0,0": neither the active flag nor the situation
    // is carried over.
    EXPECT_EQ(Valor("SELECT situacao || ',' || ativo FROM orbeq_ger.alcada_wf "
                    "WHERE codigo_empresa = 93"),
              "0,0");
    EXPECT_EQ(lista->MainTable->RecordCount(), 3);
    EXPECT_EQ(lista->MainTable->FieldByName("ID_ALCADA_WF")->AsInteger(), 1);
}

// Deleting a set removes its generated workflow and its rules in the same transaction.
TEST_F(AlcadasCompraTest, DeleteRemovesTheGeneratedWorkflow)
{
    Abre();
    // Set 2 gets a generated group too, so that the count of 1 below proves the deletion is
    // limited to the selected set.
    admin.Exec(
        "CALL pkg_regras_workflow.gerar_regras(1); CALL pkg_regras_workflow.gerar_regras(2)");
    dialogs.Expect(Message::Confirmation, "Deseja excluir registro?").Answer(mrYes);
    lista->btnExclui->click();
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf WHERE id_alcada_wf = 1"), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf = 1"), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.grupo_workflow WHERE id_alcada_wf = 1"), "0");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.grupo_workflow WHERE id_alcada_wf = 2"), "1");
    EXPECT_EQ(lista->MainTable->RecordCount(), 1);
}

// A list handler reached anyway (a button enabled by mistake) changes no set the rights keep
// from the user: it says why before any question or dialog.
TEST_F(AlcadasCompraTest, ListHandlersRefuseWhatTheRightsDeny)
{
    struct Caso {
        const char *rotulo;
        // Placed as is into the row assignment below, so the order must match its columns; 1
        // denies the right.
        const char *direitos; // no_insert, no_update, no_delete
        // A pointer to the handler, because clicking a disabled button does nothing and would
        // never reach the check under test.
        void (TF_Alcadas_Compra::*acao)();
        const char *recusa;
    };
    const Caso casos[] = {
        {"apply without update", "0, 1, 0", &TF_Alcadas_Compra::btnAplicarClick,
         "Usuário sem permissão para alterar registros."},
        {"deactivate without update", "0, 1, 0", &TF_Alcadas_Compra::btnDesativarClick,
         "Usuário sem permissão para alterar registros."},
        {"copy without insert", "1, 0, 0", &TF_Alcadas_Compra::btnCopiarClick,
         "Usuário sem permissão para incluir registros."},
        {"delete without delete", "0, 0, 1", &TF_Alcadas_Compra::btnExcluiClick,
         "Usuário sem permissão para excluir registros."},
    };
    // The data is seeded once for all rounds. Each refusal must leave it untouched, or the next
    // round starts from a different state.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        admin.Exec(std::string("UPDATE orbeq.direito_usuario SET (no_insert, no_update, "
                               "no_delete) = (") +
                   caso.direitos + ") WHERE username = 'XE_ALCADAS'");
        Abre();
        // Only the warning is queued: a confirmation or copy dialog appearing first would not
        // match.
        dialogs.Expect(Message::Warning, caso.recusa);
        TF_Alcadas_Compra *alvo = lista;
        const auto acao = caso.acao;
        // Guard runs the handler as the application would and returns false when it was stopped,
        // which is how a refusal is told from a normal return.
        const bool executou =
            Application::Instance().Guard(alvo, [alvo, acao] { (alvo->*acao)(); });
        EXPECT_FALSE(executou);
        // Verified in each round so that a missing warning is reported under that case's label.
        dialogs.Verify();
        EXPECT_EQ(Estado(1), "2,1");
        EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf"), "2");
        // Ends the session so the next Abre connects with the new rights. After the last round
        // TearDown calls it again, so a second call in a row has to be harmless.
        FinalizaBiblioteca();
    }
}

} // namespace
