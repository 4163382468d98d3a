// The rule-set detail opened from the list: rules and bands written as they are posted, the set
// marked changed with them, the value checks, approver levels, a new set and Grava; each step
// checked in the database.
#include "approval/dialogs/tf_pesquisa_global_xe_report.h"
#include "approval/forms/tf_alcadas_compra.h"
#include "approval/forms/tf_alcadas_compra_detalhe.h"
#include "approval/vexalc_biblioteca.h"

#include "core_xe/shell/biblioteca_xe.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/tcolor.h"
#include "tests/core_xe/conexao_xe_teste.h"
#include "tests/support/sonda_mensagens.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::DesfazDados;
using vex::test::DialogosGravados;
using vex::test::EsperaSemDefeitos;
using vex::test::SondaSemDefeitos;
using vex::test::SuiteDatabase;

namespace {

// The warning for a band without a valid value, expected by several tests below.
const QString SemValor = "O valor da Alçada não foi informado!";

// Each test opens the list form, has its buttons open the detail as a modal dialog, and runs its
// steps inside that dialog. Results are read through `admin`, a separate connection, so a check
// sees what the form committed and not what it merely shows.
class AlcadasDetalheTest : public testing::Test {
protected:
    // The concurrent-user test also calls this directly to restore the rows between its cases, so
    // it has to work repeatedly within one test.
    void SetUp() override
    {
        // Set 1 of company 91 is applied. Rule 11 (981.1) works by value and has band 111 at 500;
        // rule 12 (982.1) does not and has no approver. Company 92 has no set. The rights row
        // holds three zeros, which deny nothing. The four sequences are set to 1000, so the first
        // row a test adds to each table gets key 1001, a number the checks rely on. Groups are
        // deleted before families because they refer to them.
        admin.Exec(R"(
            DELETE FROM orbeq_ger.workflow_item; DELETE FROM orbeq_ger.workflow;
            DELETE FROM orbeq_ger.grupo_workflow; DELETE FROM orbeq_ger.alcada_wf;
            DELETE FROM orbeq_mat.grupo WHERE codigo_familia IN (981, 982);
            DELETE FROM orbeq_mat.familia WHERE codigo_familia IN (981, 982);
            INSERT INTO orbeq_mat.familia (codigo_familia, nome) VALUES
                (981, 'MATÉRIAS-PRIMAS'), (982, 'MANUTENÇÃO');
            INSERT INTO orbeq_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES
                (981, 1, 'AÇOS E LAMINADOS'), (981, 2, 'FIXADORES'), (982, 1, 'LUBRIFICANTES');
            DELETE FROM orbeq_ger.objeto_custo WHERE codigo_objeto_custo IN (981, 983);
            INSERT INTO orbeq_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES
                (981, 'PRODUÇÃO - CALDEIRARIA'), (983, 'ADMINISTRATIVO');
            DELETE FROM orbeq_rh.funcionario WHERE codigo_funcionario IN (981, 983);
            INSERT INTO orbeq_rh.funcionario (codigo_funcionario, nome, username, id_entidade,
                situacao) VALUES (981, 'ANA PAULA MORETTI', 'COMPRADOR1', 1101, 'A'),
                (983, 'MARCOS ANTÔNIO BERTOLDI', 'APROVADOR1', 1103, 'A');
            DELETE FROM orbeq_fis.empresa WHERE codigo_empresa IN (91, 92);
            INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) VALUES
                (91, 'Primeira'), (92, 'Segunda');
            DELETE FROM orbeq.empresa_usuario WHERE username = 'XE_ALCADAS';
            INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES
                ('XE_ALCADAS', 91), ('XE_ALCADAS', 92);
            DELETE FROM orbeq.direito_usuario WHERE username = 'XE_ALCADAS';
            INSERT INTO orbeq.direito_usuario VALUES ('XE_ALCADAS', 0, 0, 0);
            INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa, situacao, ativo,
                data_criacao, usuario_criacao) VALUES
                (1, 91, 1, 1, '2026-01-02 10:00:00', 'CRIADOR');
            INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf,
                codigo_familia, codigo_grupo, alcada_valor, nivel_1, alterado, data_criacao,
                usuario_criacao) VALUES
                (11, 1, 981, 1, 1, 'COMPRADOR1', 0, '2026-01-02 10:00:00', 'CRIADOR'),
                (12, 1, 982, 1, 0, NULL, 0, '2026-01-02 10:00:00', 'CRIADOR');
            INSERT INTO orbeq_ger.alcada_wf_grupo_valor (id_alcada_wf_grupo_valor,
                id_alcada_wf_grupo, alcada_valor, alterado) VALUES (111, 11, 500, 0);
            SELECT setval('orbeq_ger.sq_alcada_wf', 1000), setval('orbeq_ger.sq_alcada_wf_grupo', 1000),
                   setval('orbeq_ger.sq_alcada_wf_grupo_valor', 1000),
                   setval('orbeq_ger.sq_alcada_wf_custo', 1000);
        )");
    }
    void TearDown() override
    {
        dialogs.Verify();
        FinalizaBiblioteca();
    }
    // The library must be initialised and connected as the chosen user and company before the form
    // is created, since the form reads through that session. FormShow is then called by hand to
    // run the list's opening code.
    void Abre(const char *empresa = "91")
    {
        InicializaBiblioteca();
        SincronizaConexao(vex::test::TextoConexao("XE_ALCADAS", empresa).constData());
        Application::Instance().CreateForm(F_Alcadas_Compra);
        F_Alcadas_Compra->FormShow();
    }
    // Opens the set of the list's current row and runs `passos` on the detail.
    void Altera(const std::function<void(TF_Alcadas_Compra_Detalhe &)> &passos)
    {
        // Queued before the click, because the click returns only after the detail has closed.
        // Checks placed after a call of Altera therefore see the state after closing.
        dialogs.ExpectModal<TF_Alcadas_Compra_Detalhe>(passos);
        F_Alcadas_Compra->btnAltera->click();
    }
    std::string Valor(const std::string &sql) { return admin.Value(sql); }
    // Situation of the seeded set: 1 is shown as "Regras aplicadas" and 2 as "Possui alterações
    // pendentes".
    std::string Situacao()
    {
        return Valor("SELECT situacao FROM orbeq_ger.alcada_wf WHERE id_alcada_wf = 1");
    }

    vex::test::Connection &admin = SuiteDatabase::Get().Admin();
    ScriptedDialogs dialogs;
};

// The set's rules with their descriptions and approver names; the band panel follows the rule.
TEST_F(AlcadasDetalheTest, OpensTheSetOfTheListRow)
{
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        EXPECT_EQ(f.windowTitle(), "Alçadas de Compras Suprimentos Detalhes");
        // Comes from the set's creation date and user, as the seeded set has no change recorded
        // yet.
        EXPECT_EQ(f.lblUltimaAplicacao->text(), "02/01/2026 10:00:00 - CRIADOR");
        EXPECT_EQ(f.lblSituacao->text(), "Regras aplicadas");
        EXPECT_EQ(f.lblSituacao->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        ASSERT_EQ(f.Q_Estoque->RecordCount(), 2);
        // The cursor starts on rule 11, so the looked-up descriptions are those of 981.1 and the
        // name at level 1 is that of COMPRADOR1.
        EXPECT_EQ(f.Q_Estoque->FieldByName("FAMILIA_DESCRICAO")->AsString(), "MATÉRIAS-PRIMAS");
        EXPECT_EQ(f.Q_Estoque->FieldByName("GRUPO_DESCRICAO")->AsString(), "AÇOS E LAMINADOS");
        EXPECT_EQ(f.Q_Estoque->FieldByName("NOME_N1")->AsString(), "ANA PAULA MORETTI");
        EXPECT_EQ(f.Q_Estoque->FieldByName("ULTIMA_ALTERACAO")->AsString(),
                  "02/01/2026 10:00 - CRIADOR");
        EXPECT_EQ(f.Q_EstoqueValor->RecordCount(), 1);
        EXPECT_TRUE(f.btnAdicionaValor->isEnabled());
        EXPECT_TRUE(f.btnExcluiValor->isEnabled());
        // On to rule 12, which does not work by value: its band query is closed, not merely empty,
        // so asking it for rows would be wrong here.
        f.Q_Estoque->Next();
        EXPECT_FALSE(f.Q_EstoqueValor->Active());
        EXPECT_FALSE(f.btnAdicionaValor->isEnabled());
        EXPECT_EQ(f.Q_AplicacaoDireta->RecordCount(), 0);
        EXPECT_FALSE(f.btnExcluiAplicacaoDireta->isEnabled());
        // The company can be chosen only while a set is new; for an existing one the box just
        // shows it.
        EXPECT_FALSE(f.cbEmpresa->isEnabled());
        EXPECT_EQ(f.cbEmpresa->currentText(), "( 91) Primeira");
        f.B_Sair->click();
    });
}

// Moving in the list paints the detail's situation text: navy for an applied set, red otherwise.
TEST_F(AlcadasDetalheTest, ListScrollPaintsTheSituation)
{
    // A second set with pending changes, so that the list has one row for each colour.
    admin.Exec("INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa, situacao, ativo) "
               "VALUES (2, 92, 2, 1)");
    Abre();
    // The detail form exists along with the list before anyone opens it, and the list's scroll
    // handler reaches into it. The label is kept as a pointer and its palette read again after
    // each move.
    QLabel *situacao = F_Alcadas_Compra_Detalhe->lblSituacao;
    F_Alcadas_Compra->MainTable->First();
    EXPECT_EQ(situacao->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    F_Alcadas_Compra->MainTable->Next();
    EXPECT_EQ(situacao->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Going back shows that the colour is set on each move and that red does not stick.
    F_Alcadas_Compra->MainTable->First();
    EXPECT_EQ(situacao->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

// A band needs a value above zero; a valid one is written at once and marks the set changed.
TEST_F(AlcadasDetalheTest, BandValueCheckAndWrite)
{
    Abre();
    struct Caso {
        const char *valor;
        bool aceito;
    };
    // The four cases share one open form. The three refused values must leave the database as it
    // was, so the count stays at 1 until "1500" makes it 2.
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        for (const Caso &caso :
             {Caso{"", false}, Caso{"0", false}, Caso{"-5", false}, Caso{"1500", true}}) {
            SCOPED_TRACE(caso.valor);
            // A refused band stays in insert state, so the button is clicked for the first case
            // only and the later values are typed into the same row.
            if (f.Q_EstoqueValor->State() != dsInsert)
                f.btnAdicionaValor->click();
            f.Q_EstoqueValor->FieldByName("ALCADA_VALOR")->SetAsString(caso.valor);
            if (!caso.aceito)
                dialogs.Expect(Message::Warning, SemValor);
            // The refusal leaves Post as EAbort after the warning was shown. Catching it lets the
            // next case go on with the same row.
            try {
                f.Q_EstoqueValor->Post();
            } catch (const EAbort &) {
            }
            EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf_grupo_valor "
                            "WHERE id_alcada_wf_grupo = 11"),
                      caso.aceito ? "2" : "1");
            // The set's mark goes with the band: still 1 after a refusal, 2 as soon as the band is
            // written.
            EXPECT_EQ(Situacao(), caso.aceito ? "2" : "1");
        }
        EXPECT_EQ(f.lblSituacao->text(), "Possui alterações pendentes");
        EXPECT_EQ(f.lblSituacao->palette().color(QPalette::WindowText), QColor(Qt::red));
        // Key 1001 is the first one after the sequence was set to 1000. The "1" in front is the
        // band's changed mark, followed by its creator.
        EXPECT_EQ(Valor("SELECT alterado || usuario_criacao FROM orbeq_ger.alcada_wf_grupo_valor "
                        "WHERE id_alcada_wf_grupo_valor = 1001"),
                  "1XE_ALCADAS");
        f.B_Sair->click();
    });
    // Closed without Grava: the set stays marked, and the list offers Aplicar again.
    EXPECT_EQ(Situacao(), "2");
    EXPECT_EQ(F_Alcadas_Compra->MainTable->FieldByName("SITUACAO_DESCRICAO")->AsString(),
              "Possui alterações pendentes");
    // Leaving with Sair keeps what was already posted, so the list must show the new situation
    // without being opened again.
    EXPECT_TRUE(F_Alcadas_Compra->btnAplicar->isEnabled());
}

// "Alçada Valor" cannot be unticked, nor the rule deleted, while the rule has bands; deleting
// the band first frees both, and the delete marks the set.
TEST_F(AlcadasDetalheTest, BandsBlockUntickAndDelete)
{
    Abre();
    const QString prefixo = "Existem registros de alçadas de valores relacionados. Você precisa "
                            "eliminá-los antes de ";
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        // Called directly, as the tick in the grid would, on rule 11 with its band still there.
        // The refusal must leave alcada_valor at 1.
        dialogs.Expect(Message::Warning, prefixo + "desmarcar esta opção.");
        f.AlteraAlcadaValor(f.Q_Estoque, false);
        EXPECT_EQ(
            Valor(
                "SELECT alcada_valor FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 11"),
            "1");
        // The warning comes instead of the delete question, so no confirmation is queued here.
        dialogs.Expect(Message::Warning, prefixo + "excluir o registro.");
        f.btnExcluiEstoque->click();
        EXPECT_EQ(
            Valor("SELECT count(*) FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 11"),
            "1");

        // Answering No must leave both the band and the set's situation alone; the Yes that
        // follows removes the band and marks the set.
        dialogs.Expect(Message::Confirmation, "Confirma a exclusão do registro?").Answer(mrNo);
        f.btnExcluiValor->click();
        EXPECT_EQ(Situacao(), "1");
        dialogs.Expect(Message::Confirmation, "Confirma a exclusão do registro?").Answer(mrYes);
        f.btnExcluiValor->click();
        EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf_grupo_valor"), "0");
        EXPECT_EQ(Situacao(), "2");

        // The same call as before now goes through without a message, the band being gone. The row
        // keeps CRIADOR as its creator and gets the session's user as the one who changed it.
        f.AlteraAlcadaValor(f.Q_Estoque, false);
        EXPECT_EQ(Valor("SELECT alcada_valor || ',' || alterado || ',' || usuario_criacao || ',' "
                        "|| usuario_alteracao FROM orbeq_ger.alcada_wf_grupo "
                        "WHERE id_alcada_wf_grupo = 11"),
                  "0,1,CRIADOR,XE_ALCADAS");
        dialogs.Expect(Message::Confirmation, "Confirma a exclusão do registro?").Answer(mrYes);
        f.btnExcluiEstoque->click();
        EXPECT_EQ(
            Valor("SELECT count(*) FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 11"),
            "0");
        f.B_Sair->click();
    });
}

// Adding a rule through the picker: the offered rows leave out what this set already has (another
// set's rules do not hide a family and group); the rule is written when posted.
TEST_F(AlcadasDetalheTest, AddRulesThroughThePicker)
{
    // Set 2 holds 981.2. A picker that excluded the rules of every set would hide that pair, and
    // the last check on `linhas` would fail.
    admin.Exec("INSERT INTO orbeq_ger.alcada_wf (id_alcada_wf, codigo_empresa) VALUES (2, 92);"
               "INSERT INTO orbeq_ger.alcada_wf_grupo (id_alcada_wf_grupo, id_alcada_wf, "
               "codigo_familia, codigo_grupo) VALUES (21, 2, 981, 2)");
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        QString oferecido;
        // Pesquisa stands in for the picker dialog: it receives the SQL and returns the chosen
        // row's texts, or nothing when the user gives up. Here it keeps the SQL and gives up.
        f.Pesquisa = [&](const QString &sql) -> std::optional<QStringList> {
            oferecido = sql;
            return std::nullopt;
        };
        f.btnAdicionaEstoqueClick();
        // Giving up must not leave a half-begun rule behind.
        EXPECT_EQ(f.Q_Estoque->State(), dsBrowse);
        // The offered SQL is run as a subquery, so it has to be one complete SELECT whose columns
        // carry the quoted aliases "Família" and "Grupo". Each row becomes a pair such as "981.2".
        const std::string linhas = Valor(("SELECT string_agg(\"Família\" || '.' || \"Grupo\", ' ') "
                                          "FROM (" +
                                          oferecido + ") x")
                                             .toStdString());
        // 981.1 has a rule in this set; 982.1 too; 981.2 has none anywhere.
        EXPECT_EQ(linhas.find("981.1"), std::string::npos) << linhas;
        EXPECT_EQ(linhas.find("982.1"), std::string::npos) << linhas;
        EXPECT_NE(linhas.find("981.2"), std::string::npos) << linhas;

        f.Pesquisa = [](const QString &) -> std::optional<QStringList> {
            // The order matters: family code, family name, group code, group name, as the picker's
            // columns give them.
            return QStringList{"981", "MATÉRIAS-PRIMAS", "2", "FIXADORES"};
        };
        f.btnAdicionaEstoqueClick();
        // The pick only fills the new row; the rule reaches the table with this Post.
        f.Q_Estoque->Post();
        EXPECT_EQ(Valor("SELECT codigo_familia || '.' || codigo_grupo || ',' || alcada_valor "
                        "FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 1001"),
                  "981.2,0");
        f.Pesquisa = [](const QString &) -> std::optional<QStringList> {
            // For a direct-application rule the pick has two texts, the cost object's code and its
            // description.
            return QStringList{"983", "ADMINISTRATIVO"};
        };
        f.btnAdicionaAplicacaoDiretaClick();
        f.Q_AplicacaoDireta->Post();
        // 1001 again, because the cost rules have a sequence of their own.
        EXPECT_EQ(Valor("SELECT id_alcada_wf || ',' || codigo_objeto_custo FROM "
                        "orbeq_ger.alcada_wf_custo WHERE id_alcada_wf_custo = 1001"),
                  "1,983");
        EXPECT_EQ(Situacao(), "2");
        f.B_Sair->click();
    });
}

// The three pickers through the real dialog: none shows the status panel, and the row chosen
// fills the rule or the level.
TEST_F(AlcadasDetalheTest, ThePickersThroughTheDialog)
{
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        // Queues the answer to the next picker. The inner lambda copies the field names and
        // values, as it runs only when the dialog opens, after this one has returned. A row that
        // cannot be located fails the test before OK is clicked.
        auto escolhe = [&](const char *campos, std::vector<Variant> valores) {
            dialogs.ExpectModal<TF_PesquisaGlobalXEReport>([=](TF_PesquisaGlobalXEReport &p) {
                EXPECT_FALSE(p.pnlAtivo->isVisible());
                ASSERT_TRUE(p.Query->Locate(campos, valores));
                p.B_OK->click();
            });
        };
        // Two field names separated by a semicolon need two values in the same order.
        escolhe("Família;Grupo", {Variant(981), Variant(2)});
        f.btnAdicionaEstoqueClick();
        EXPECT_EQ(f.Q_Estoque->FieldByName("GRUPO_DESCRICAO")->AsString(), "FIXADORES");
        f.Q_Estoque->Post();
        EXPECT_EQ(Valor("SELECT codigo_familia || '.' || codigo_grupo FROM "
                        "orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 1001"),
                  "981.2");

        escolhe("Username", {Variant("APROVADOR1")});
        // The column index tells CelulaNivel which level is meant. Level 2 of the new rule is
        // empty, so the call leads to the picker and not to the unlink question.
        f.CelulaNivel(f.grdEstoque, f.Q_Estoque, f.grdEstoque->ColumnIndex("NOME_N2"));
        EXPECT_EQ(f.Q_Estoque->FieldByName("NOME_N2")->AsString(), "MARCOS ANTÔNIO BERTOLDI");
        f.Q_Estoque->Post();
        EXPECT_EQ(
            Valor("SELECT nivel_2 FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 1001"),
            "APROVADOR1");

        escolhe("Código", {Variant(983)});
        f.btnAdicionaAplicacaoDiretaClick();
        f.Q_AplicacaoDireta->Post();
        // Filtered by the set and not by key, which also shows that the rule was attached to set
        // 1.
        EXPECT_EQ(Valor("SELECT codigo_objeto_custo FROM orbeq_ger.alcada_wf_custo "
                        "WHERE id_alcada_wf = 1"),
                  "983");
        f.B_Sair->click();
    });
}

// Picking level 3 writes NIVEL_3 and shows the name; unlinking clears both.
TEST_F(AlcadasDetalheTest, PickAndUnlinkAnApprover)
{
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        // Tells the pick which dataset to fill. Clicking a level cell sets it, but this test calls
        // the handlers without a click.
        f.vQuery = f.Q_Estoque;
        f.Pesquisa = [](const QString &sql) -> std::optional<QStringList> {
            // The picker may offer only employees in situation 'A', the value both seeded
            // employees have.
            EXPECT_TRUE(sql.contains("SITUACAO = 'A'"));
            // Entity number, name and user name: the name goes to NOME_N3 for display and the user
            // name is what NIVEL_3 stores.
            return QStringList{"1103", "MARCOS ANTÔNIO BERTOLDI", "APROVADOR1"};
        };
        f.EscolheAprovador(3);
        EXPECT_EQ(f.Q_Estoque->FieldByName("NOME_N3")->AsString(), "MARCOS ANTÔNIO BERTOLDI");
        f.Q_Estoque->Post();
        EXPECT_EQ(
            Valor("SELECT nivel_3 FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 11"),
            "APROVADOR1");
        dialogs.Expect(Message::Confirmation, "Desvincluar o Funcionário da alçada nesse nível?")
            .Answer(mrYes);
        // Writes by itself: there is no Post between this call and the check of the database,
        // unlike after a pick.
        f.DesvinculaAprovador(3);
        EXPECT_EQ(f.Q_Estoque->FieldByName("NOME_N3")->AsString(), "");
        EXPECT_EQ(Valor("SELECT coalesce(nivel_3, 'nulo') FROM orbeq_ger.alcada_wf_grupo "
                        "WHERE id_alcada_wf_grupo = 11"),
                  "nulo");
        f.B_Sair->click();
    });
}

// A new set is written before its first rule; a company that already has a set is refused.
TEST_F(AlcadasDetalheTest, NewSetWrittenBeforeItsRulesAndDuplicateRefused)
{
    Abre();
    dialogs.ExpectModal<TF_Alcadas_Compra_Detalhe>([&](TF_Alcadas_Compra_Detalhe &f) {
        EXPECT_TRUE(f.cbEmpresa->isEnabled());
        // Enter leaves the company choice where it is.
        QApplication::setActiveWindow(&f);
        // Focus can be tested only in an active window, which is why the form was activated just
        // before.
        f.cbEmpresa->setFocus();
        QTest::keyClick(f.cbEmpresa, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.cbEmpresa);
        ASSERT_EQ(f.cbEmpresa->count(), 2);
        EXPECT_EQ(f.cbEmpresa->itemText(0), "( 91) Primeira");
        f.cbEmpresa->setCurrentIndex(1);
        // Setting the index from code does not emit `activated`, which Qt reserves for a choice by
        // the user. It is emitted by hand so that the form's handler takes over company 92.
        emit f.cbEmpresa->activated(1);
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_EMPRESA")->AsInteger(), 92);
        f.Pesquisa = [](const QString &) -> std::optional<QStringList> {
            return QStringList{"981", "PRODUÇÃO - CALDEIRARIA"};
        };
        f.btnAdicionaAplicacaoDiretaClick();
        // The cost rule refers to its set, so the set has to be in the table by the time this
        // returns. The join in the check finds nothing if either row is missing.
        f.Q_AplicacaoDireta->Post();
        EXPECT_EQ(Valor("SELECT a.codigo_empresa || ',' || c.codigo_objeto_custo FROM "
                        "orbeq_ger.alcada_wf a JOIN orbeq_ger.alcada_wf_custo c "
                        "ON c.id_alcada_wf = a.id_alcada_wf"),
                  "92,981");
        // A successful Grava closes the dialog, so no Sair follows.
        f.B_Grava->click();
    });
    // Opens the new-set dialog and runs the steps queued above to their end before the checks
    // below.
    F_Alcadas_Compra->btnNovo->click();
    EXPECT_EQ(Valor("SELECT situacao FROM orbeq_ger.alcada_wf WHERE codigo_empresa = 92"), "2");
    // The list is back on the new set, not on the session's company.
    EXPECT_EQ(F_Alcadas_Compra->MainTable->FieldByName("CODIGO_EMPRESA")->AsInteger(), 92);

    dialogs.ExpectModal<TF_Alcadas_Compra_Detalhe>([&](TF_Alcadas_Compra_Detalhe &f) {
        // Index 1 is company 92 again, which by now owns the set just written.
        f.cbEmpresa->setCurrentIndex(1);
        emit f.cbEmpresa->activated(1);
        dialogs.Expect(Message::Warning, "Já existem regras de alçada para esta empresa.");
        f.B_Grava->click();
        // The refused Grava left the form open, so it has to be closed here.
        f.B_Sair->click();
    });
    F_Alcadas_Compra->btnNovo->click();
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf WHERE codigo_empresa = 92"), "1");
}

// Copying a stock rule writes the rule and its bands for the chosen family and group in one
// transaction; a failure at the bands leaves nothing of the copy.
TEST_F(AlcadasDetalheTest, RuleCopyIsAllOrNothing)
{
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        f.Pesquisa = [](const QString &) -> std::optional<QStringList> {
            return QStringList{"981", "MATÉRIAS-PRIMAS", "2", "FIXADORES"};
        };
        // The trigger lets the rule's insert succeed and fails at its band. A copy that committed
        // the rule first would leave three rules instead of two.
        admin.Exec(R"(
            CREATE OR REPLACE FUNCTION orbeq_ger.falha_teste() RETURNS trigger LANGUAGE plpgsql
            AS $$ BEGIN RAISE EXCEPTION 'falha injetada'; END $$;
            CREATE TRIGGER falha_teste BEFORE INSERT ON orbeq_ger.alcada_wf_grupo_valor
                FOR EACH ROW EXECUTE FUNCTION orbeq_ger.falha_teste();
        )");
        dialogs.Expect(Message::Warning, "falha injetada");
        f.btnCopiarEstoque->click();
        // Dropped while the form is still open, so the second try can succeed. The trigger goes
        // first because it depends on the function.
        admin.Exec("DROP TRIGGER falha_teste ON orbeq_ger.alcada_wf_grupo_valor;"
                   "DROP FUNCTION orbeq_ger.falha_teste()");
        EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf_grupo"), "2");
        // Not even the changed mark of the set may survive the failed copy.
        EXPECT_EQ(Situacao(), "1");

        // The failed copy used up key 1001.
        dialogs.Expect(Message::Information, "Cópia realizada com sucesso.");
        f.btnCopiarEstoque->click();
        // A PostgreSQL sequence does not step back on rollback, hence 1002. The by-value flag and
        // level 1 come from rule 11, while the creator is the user who copied.
        EXPECT_EQ(Valor("SELECT codigo_familia || '.' || codigo_grupo || ',' || alcada_valor || "
                        "',' || nivel_1 || ',' || usuario_criacao FROM orbeq_ger.alcada_wf_grupo "
                        "WHERE id_alcada_wf_grupo = 1002"),
                  "981.2,1,COMPRADOR1,XE_ALCADAS");
        EXPECT_EQ(Valor("SELECT string_agg(alcada_valor::text, ' ') FROM "
                        "orbeq_ger.alcada_wf_grupo_valor WHERE id_alcada_wf_grupo = 1002"),
                  "500.00");
        EXPECT_EQ(Situacao(), "2");
        // The form moves to the copy, ready for the user to go on with it.
        EXPECT_EQ(f.Q_Estoque->FieldByName("ID_ALCADA_WF_GRUPO")->AsInteger(), 1002);
        f.B_Sair->click();
    });
}

// A direct-application rule copy works with no stock rules and marks the set.
TEST_F(AlcadasDetalheTest, DirectRuleCopy)
{
    // Bands are deleted before the rules they belong to. What is left is a single
    // direct-application rule, so the copy cannot lean on a current stock rule.
    admin.Exec("DELETE FROM orbeq_ger.alcada_wf_grupo_valor; DELETE FROM orbeq_ger.alcada_wf_grupo;"
               "INSERT INTO orbeq_ger.alcada_wf_custo (id_alcada_wf_custo, id_alcada_wf, "
               "codigo_objeto_custo, nivel_2) VALUES (31, 1, 981, 'APROVADOR1')");
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        f.Pesquisa = [](const QString &) -> std::optional<QStringList> {
            return QStringList{"983", "ADMINISTRATIVO"};
        };
        f.btnCopiarAplicacaoDireta->click();
        // The cost object is the picked one and the approver at level 2 comes from rule 31.
        EXPECT_EQ(Valor("SELECT codigo_objeto_custo || ',' || nivel_2 FROM "
                        "orbeq_ger.alcada_wf_custo WHERE id_alcada_wf_custo = 1001"),
                  "983,APROVADOR1");
        EXPECT_EQ(Situacao(), "2");
        // The form's own list must hold the copy beside the original without being opened again.
        EXPECT_EQ(f.Q_AplicacaoDireta->RecordCount(), 2);
        f.B_Sair->click();
    });
}

// The button inside a level cell follows the row: an empty level picks an approver (and the
// cursor goes on to the next cell of the row), a filled one offers to unlink it.
// An approver's whole name shows in the level cell, beside the cell's button.
TEST_F(AlcadasDetalheTest, LevelCellsShowTheWholeName)
{
    // Gives rule 11 the longer of the two seeded employee names, the harder one to fit beside the
    // button.
    admin.Exec("UPDATE orbeq_ger.alcada_wf_grupo SET nivel_1 = 'APROVADOR1' "
               "WHERE id_alcada_wf_grupo = 11");
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        DBGrid *grade = f.grdEstoque;
        const int n1 = grade->ColumnIndex("NOME_N1");
        const QModelIndex celula = grade->Model()->index(0, n1);
        ASSERT_EQ(celula.data().toString(), "MARCOS ANTÔNIO BERTOLDI");
        // The cell is scrolled into view first, since its rectangle is used to ask the grid which
        // text is cut off there. An empty answer means the name is shown whole.
        grade->View()->scrollTo(celula);
        EXPECT_EQ(grade->CutText(grade->View()->visualRect(celula).center()), "");
        f.B_Sair->click();
    });
}

// Clicks the real button rectangles with the mouse. It goes from an abandoned pick to two picks in
// one edit, then to the unlink question answered both ways, and last to the band grid.
TEST_F(AlcadasDetalheTest, LevelCellButtonsPickOrUnlink)
{
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        // Made wide so that the level columns have room. The pending events are handled first,
        // because the button rectangles are read from the finished layout.
        f.resize(1900, 900);
        QApplication::processEvents();
        DBGrid *grade = f.grdEstoque;
        const int n1 = grade->ColumnIndex("NOME_N1");
        const int n2 = grade->ColumnIndex("NOME_N2");
        const int n4 = grade->ColumnIndex("NOME_N4");
        // Rule 11 has level 1 filled and level 2 empty, and rule 12 has level 1 empty, so the text
        // depends on row and column together.
        EXPECT_EQ(grade->Model()->CellButtonText(0, n1), "X");
        EXPECT_EQ(grade->Model()->CellButtonText(0, n2), "...");
        EXPECT_EQ(grade->Model()->CellButtonText(1, n1), "...");
        // A column that is not a level has no button, which the grid reports as an empty
        // rectangle.
        EXPECT_TRUE(grade->CellButtonRect(0, grade->ColumnIndex("ALCADA_VALOR")).isEmpty());
        // Scrolls before asking for the rectangle, since scrolling moves it. The click goes to the
        // viewport, whose coordinates the rectangle uses. A failed ASSERT leaves only this lambda,
        // so the checks after the call still run.
        auto clica = [&](int linha, int coluna) {
            grade->View()->scrollTo(grade->Model()->index(linha, coluna));
            const QRect botao = grade->CellButtonRect(linha, coluna);
            ASSERT_FALSE(botao.isEmpty());
            QTest::mouseClick(grade->View()->viewport(), Qt::LeftButton, {}, botao.center());
        };

        int escolhas = 0;
        // Counts the calls and picks nothing, so a click can be shown to open the picker exactly
        // once.
        f.Pesquisa = [&](const QString &) -> std::optional<QStringList> {
            ++escolhas;
            return std::nullopt;
        };
        clica(0, n2);
        EXPECT_EQ(escolhas, 1);
        // The click records where the pick belongs: the dataset, the grid and the column index of
        // the cell.
        EXPECT_EQ(f.vQuery, f.Q_Estoque);
        EXPECT_EQ(f.vNivelView, grade);
        EXPECT_EQ(f.vNivel, n2);
        // Drops any edit the abandoned pick may have begun, so the next click starts from an
        // unchanged row.
        f.Q_Estoque->Cancel();

        // A pick on the second row, then on the last level: the cursor moves one cell on.
        f.Pesquisa = [&](const QString &) -> std::optional<QStringList> {
            return QStringList{"1103", "MARCOS ANTÔNIO BERTOLDI", "APROVADOR1"};
        };
        clica(1, n2);
        // The click on another row must move the dataset as well, or the approver would go to rule
        // 11.
        EXPECT_EQ(f.Q_Estoque->CurrentRow(), 1);
        EXPECT_EQ(f.Q_Estoque->FieldByName("NOME_N2")->AsString(), "MARCOS ANTÔNIO BERTOLDI");
        EXPECT_EQ(grade->CurrentColumn(), n2 + 1);
        EXPECT_EQ(grade->Model()->CellButtonText(1, n2), "X");
        // Level 4 is the last level, so the cell after it is "Alterado em" in the same row; the
        // cursor does not jump to the next rule.
        clica(1, n4);
        EXPECT_EQ(grade->CurrentColumn(), grade->ColumnIndex("ULTIMA_ALTERACAO"));
        EXPECT_EQ(grade->View()->currentIndex().row(), 1);
        // Both picks sit in one edit of rule 12, and this single Post writes them together.
        f.Q_Estoque->Post();
        EXPECT_EQ(Valor("SELECT nivel_2 || ',' || nivel_4 FROM orbeq_ger.alcada_wf_grupo "
                        "WHERE id_alcada_wf_grupo = 12"),
                  "APROVADOR1,APROVADOR1");

        // A filled level: No keeps it, Yes clears it in the database.
        dialogs.Expect(Message::Confirmation, "Desvincluar o Funcionário da alçada nesse nível?")
            .Answer(mrNo);
        // Back to rule 11, whose level 1 is filled, so the click asks instead of opening the
        // picker.
        clica(0, n1);
        EXPECT_EQ(
            Valor("SELECT nivel_1 FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 11"),
            "COMPRADOR1");
        dialogs.Expect(Message::Confirmation, "Desvincluar o Funcionário da alçada nesse nível?")
            .Answer(mrYes);
        clica(0, n1);
        // Read without a Post in between, as the unlink writes at once.
        EXPECT_EQ(Valor("SELECT coalesce(nivel_1, 'nulo') FROM orbeq_ger.alcada_wf_grupo "
                        "WHERE id_alcada_wf_grupo = 11"),
                  "nulo");
        EXPECT_EQ(grade->Model()->CellButtonText(0, n1), "...");

        // The band grid's level cells work the same way on the band's row.
        f.Q_Estoque->First();
        DBGrid *bandas = f.grdEstoqueValor;
        bandas->View()->scrollTo(bandas->Model()->index(0, bandas->ColumnIndex("NOME_N3")));
        QTest::mouseClick(bandas->View()->viewport(), Qt::LeftButton, {},
                          bandas->CellButtonRect(0, bandas->ColumnIndex("NOME_N3")).center());
        // A pick in the band grid leaves the band in edit just as one in the rule grid does, so it
        // has to be posted.
        f.Q_EstoqueValor->Post();
        EXPECT_EQ(Valor("SELECT nivel_3 FROM orbeq_ger.alcada_wf_grupo_valor "
                        "WHERE id_alcada_wf_grupo_valor = 111"),
                  "APROVADOR1");
        f.B_Sair->click();
    });
}

// The titles of "Alçada Valor", the band value and the levels are highlighted (the band grid's
// only while its rule works by value); their cells take the title colour lightened, more on even
// rows than on the odd ones drawn in the alternate colour. "Alterado em" is red on changed rows;
// the band value shows as money.
TEST_F(AlcadasDetalheTest, HighlightedTitlesAndCellColours)
{
    // Marks rule 12 only, so that one grid shows a changed row beside an unchanged one.
    admin.Exec("UPDATE orbeq_ger.alcada_wf_grupo SET alterado = 1 WHERE id_alcada_wf_grupo = 12");
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        // These helpers ask the grid's model for a role, as the view does when it paints. A cell
        // or title without a colour of its own gives an invalid QColor, which is how "not
        // highlighted" is tested.
        auto titulo = [](DBGrid *grade, const char *campo) {
            return grade->Model()
                ->headerData(grade->ColumnIndex(campo), Qt::Horizontal, Qt::BackgroundRole)
                .value<QColor>();
        };
        auto fundo = [](DBGrid *grade, int linha, const char *campo) {
            return grade->Model()
                ->data(grade->Model()->index(linha, grade->ColumnIndex(campo)), Qt::BackgroundRole)
                .value<QColor>();
        };
        auto texto = [](DBGrid *grade, int linha, const char *campo) {
            return grade->Model()
                ->data(grade->Model()->index(linha, grade->ColumnIndex(campo)), Qt::ForegroundRole)
                .value<QColor>();
        };
        // Both rule grids must use one colour for the value column and the four levels. The
        // direct-application grid is empty here, so only its titles can be compared.
        for (DBGrid *grade : {f.grdEstoque, f.grdAplicacaoDireta}) {
            SCOPED_TRACE(grade->objectName().toStdString());
            const QColor destaque = titulo(grade, "ALCADA_VALOR");
            ASSERT_TRUE(destaque.isValid());
            for (const char *campo : {"NOME_N1", "NOME_N2", "NOME_N3", "NOME_N4"})
                EXPECT_EQ(titulo(grade, campo), destaque) << campo;
            EXPECT_FALSE(titulo(grade, "ULTIMA_ALTERACAO").isValid());
            EXPECT_TRUE(grade->View()->alternatingRowColors());
        }
        DBGrid *grade = f.grdEstoque;
        const QColor destaque = titulo(grade, "NOME_N1");
        // Row 0 is rule 11 and gets lightness 0.90; row 1 is rule 12 and gets 0.85. The second
        // value is the lower one because that row lies on the alternate colour.
        EXPECT_EQ(fundo(grade, 0, "NOME_N2"), WithLightness(destaque, 0.90));
        EXPECT_EQ(fundo(grade, 1, "NOME_N2"), WithLightness(destaque, 0.85));
        EXPECT_EQ(fundo(grade, 1, "ALCADA_VALOR"), WithLightness(destaque, 0.85));
        EXPECT_FALSE(fundo(grade, 0, "FAMILIA_DESCRICAO").isValid());
        EXPECT_NE(fundo(grade, 0, "NOME_N2"), fundo(grade, 1, "NOME_N2"));
        // The red depends on the row's mark and is confined to this column: the name cell of the
        // same changed row keeps the normal text colour.
        EXPECT_EQ(texto(grade, 1, "ULTIMA_ALTERACAO"), QColor(Qt::red));
        EXPECT_EQ(texto(grade, 0, "ULTIMA_ALTERACAO"),
                  grade->palette().color(QPalette::WindowText));
        EXPECT_EQ(texto(grade, 1, "NOME_N1"), grade->palette().color(QPalette::WindowText));

        // The band grid follows its rule: highlighted for rule 11 (by value), plain for rule 12.
        DBGrid *bandas = f.grdEstoqueValor;
        EXPECT_EQ(titulo(bandas, "ALCADA_VALOR"), destaque);
        EXPECT_EQ(titulo(bandas, "NOME_N4"), destaque);
        EXPECT_EQ(fundo(bandas, 0, "ALCADA_VALOR"), WithLightness(destaque, 0.90));
        // The band value as money.
        EXPECT_EQ(bandas->Model()
                      ->data(bandas->Model()->index(0, bandas->ColumnIndex("ALCADA_VALOR")),
                             Qt::DisplayRole)
                      .toString(),
                  "500,00");
        // Rule 12 does not work by value, so the band grid loses its highlight; going back to rule
        // 11 must bring it back.
        f.Q_Estoque->Next();
        EXPECT_FALSE(titulo(bandas, "ALCADA_VALOR").isValid());
        EXPECT_FALSE(titulo(bandas, "NOME_N1").isValid());
        f.Q_Estoque->First();
        EXPECT_EQ(titulo(bandas, "NOME_N1"), destaque);
        f.B_Sair->click();
    });
}

// The keyboard and focus: the stock grid on "Regra #" at opening; Tab and Enter move to the next
// cell; a new rule puts the cursor on "Nível 1", a new band on "Alçada até R$", and a band refused
// for its value takes the cursor back there.
TEST_F(AlcadasDetalheTest, FocusAndKeys)
{
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        // Without an active window Qt reports no focus widget, and the focus checks would fail
        // whatever the form did.
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        DBGrid *grade = f.grdEstoque;
        EXPECT_EQ(QApplication::focusWidget(), grade->View());
        EXPECT_EQ(grade->CurrentColumn(), grade->ColumnIndex("ID_ALCADA_WF_GRUPO"));
        // Each row is a key, the column it is pressed in and the column expected next. The first
        // two go by position at the left edge, the others by name between levels.
        const struct {
            Qt::Key tecla;
            int de;
            int para;
        } casos[] = {
            {Qt::Key_Tab, 0, 1},
            {Qt::Key_Return, 1, 2},
            {Qt::Key_Tab, grade->ColumnIndex("NOME_N1"), grade->ColumnIndex("NOME_N2")},
            {Qt::Key_Return, grade->ColumnIndex("NOME_N3"), grade->ColumnIndex("NOME_N4")},
        };
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.de);
            // Starts each case on row 0 at the given column, so no case depends on where the one
            // before ended.
            grade->View()->setCurrentIndex(grade->Model()->index(0, caso.de));
            QTest::keyClick(grade->View(), caso.tecla);
            EXPECT_EQ(grade->CurrentColumn(), caso.para);
            EXPECT_EQ(QApplication::focusWidget(), grade->View());
            // Enter moves along the row and must not go down to the next rule, which would also
            // post the current one.
            EXPECT_EQ(f.Q_Estoque->CurrentRow(), 0);
        }

        f.Pesquisa = [](const QString &) -> std::optional<QStringList> {
            return QStringList{"981", "MATÉRIAS-PRIMAS", "2", "FIXADORES"};
        };
        f.btnAdicionaEstoqueClick();
        EXPECT_EQ(f.Q_Estoque->State(), dsInsert);
        EXPECT_EQ(QApplication::focusWidget(), grade->View());
        // The picker has already filled family and group, so the first thing left to enter is the
        // approver of level 1.
        EXPECT_EQ(grade->CurrentColumn(), grade->ColumnIndex("NOME_N1"));
        EXPECT_EQ(grade->View()->currentIndex().row(), f.Q_Estoque->CurrentRow());
        // Drops the new rule unwritten. The move to the first row then selects rule 11, which can
        // take a band.
        f.Q_Estoque->Cancel();

        f.Q_Estoque->First();
        DBGrid *bandas = f.grdEstoqueValor;
        f.btnAdicionaValor->click();
        EXPECT_EQ(QApplication::focusWidget(), bandas->View());
        EXPECT_EQ(bandas->CurrentColumn(), bandas->ColumnIndex("ALCADA_VALOR"));
        // Focus and column are both moved away on purpose. If the cursor is back on the value
        // afterwards, the refusal put it there.
        grade->View()->setFocus();
        bandas->View()->setCurrentIndex(
            bandas->Model()->index(f.Q_EstoqueValor->CurrentRow(), bandas->ColumnIndex("NOME_N2")));
        dialogs.Expect(Message::Warning, SemValor);
        try {
            f.Q_EstoqueValor->Post();
        } catch (const EAbort &) {
        }
        EXPECT_EQ(QApplication::focusWidget(), bandas->View());
        EXPECT_EQ(bandas->CurrentColumn(), bandas->ColumnIndex("ALCADA_VALOR"));
        // Left in insert state, the band would be posted again by Sair, bringing the warning and
        // the question about unsaved changes.
        f.Q_EstoqueValor->Cancel();
        f.B_Sair->click();
    });
}

// Novo inside the detail writes what is pending and starts a new set with its company choice;
// a company that already has a set is refused there, nothing written.
TEST_F(AlcadasDetalheTest, NovoWritesThePendingRuleAndStartsASet)
{
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        f.Pesquisa = [](const QString &) -> std::optional<QStringList> {
            return QStringList{"981", "MATÉRIAS-PRIMAS", "2", "FIXADORES"};
        };
        // The rule is left unposted on purpose, so that writing it falls to Novo.
        f.btnAdicionaEstoqueClick();
        f.B_Novo->click();
        EXPECT_EQ(Valor("SELECT codigo_familia || '.' || codigo_grupo FROM "
                        "orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 1001"),
                  "981.2");
        // Written through Novo, the rule marks its old set just as an ordinary Post would.
        EXPECT_EQ(Situacao(), "2");
        EXPECT_EQ(f.MainTable->State(), dsInsert);
        EXPECT_TRUE(f.cbEmpresa->isEnabled());
        // The rule list must follow the new set, which has no rules yet, and not go on showing
        // those of set 1.
        EXPECT_EQ(f.Q_Estoque->RecordCount(), 0);

        // The new set starts on the session's company, which has a set.
        dialogs.Expect(Message::Warning, "Já existem regras de alçada para esta empresa.");
        // A second Novo first tries to write the set begun by the first one. As company 91 already
        // has one, it stops there and the form stays in insert state.
        f.B_Novo->click();
        EXPECT_EQ(f.MainTable->State(), dsInsert);
        EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf"), "1");
        f.B_Sair->click();
    });
    // Checked again after closing, because leaving must not write the refused set either.
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf"), "1");
}

// Closing with a row that cannot be written asks before dropping it; No keeps the form open.
TEST_F(AlcadasDetalheTest, CloseWithAnUnwritableBandAsks)
{
    Abre();
    const QString pergunta =
        "Há alterações realizadas que não foram salvas, deseja realmente sair sem salvá-las?";
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        // Begins a band and leaves its value empty, which no Post will accept.
        f.btnAdicionaValor->click();
        // The order of the two is part of the test: Sair first tries to post and gets the warning,
        // and then asks whether to drop the row.
        dialogs.Expect(Message::Warning, SemValor);
        dialogs.Expect(Message::Confirmation, pergunta).Answer(mrNo);
        f.B_Sair->click();
        EXPECT_TRUE(f.isVisible());
        // After No the band is still being entered, so the user can correct it.
        EXPECT_EQ(f.Q_EstoqueValor->State(), dsInsert);
        // The second Sair goes through the same two dialogs, and this time Yes lets the form
        // close.
        dialogs.Expect(Message::Warning, SemValor);
        dialogs.Expect(Message::Confirmation, pergunta).Answer(mrYes);
        f.B_Sair->click();
    });
    // Band 111 alone is left, and the set is not marked by a band that was never written.
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq_ger.alcada_wf_grupo_valor"), "1");
    EXPECT_EQ(Situacao(), "1");
}

// Grava writes the set as changed; a database error is shown and the form stays open.
TEST_F(AlcadasDetalheTest, GravaWritesTheSetOrShowsTheError)
{
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        // Fails each update of the set's own row. Nothing was edited here, so the test also relies
        // on Grava updating that row regardless.
        admin.Exec("CREATE OR REPLACE FUNCTION public.falha_conjunto() RETURNS trigger "
                   "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'conjunto recusado'; END $$;"
                   "CREATE TRIGGER falha_conjunto BEFORE UPDATE ON orbeq_ger.alcada_wf "
                   "FOR EACH ROW EXECUTE FUNCTION public.falha_conjunto()");
        dialogs.Expect(Message::Warning, "conjunto recusado");
        f.B_Grava->click();
        // Removed while the dialog is still open, so the same form can try again.
        admin.Exec("DROP TRIGGER falha_conjunto ON orbeq_ger.alcada_wf");
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(Situacao(), "1");
        // The retry succeeds and closes the form, which is why no Sair follows.
        f.B_Grava->click();
    });
    EXPECT_EQ(Valor("SELECT situacao || ',' || usuario_alteracao FROM orbeq_ger.alcada_wf "
                    "WHERE id_alcada_wf = 1"),
              "2,XE_ALCADAS");
}

// Grava with a rule still being entered writes the rule and the set together.
TEST_F(AlcadasDetalheTest, GravaWritesARuleBeingEntered)
{
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        f.Pesquisa = [](const QString &) -> std::optional<QStringList> {
            return QStringList{"983", "ADMINISTRATIVO"};
        };
        f.btnAdicionaAplicacaoDiretaClick();
        // Makes sure that the rule is still unposted; otherwise the test would say nothing about
        // Grava.
        ASSERT_EQ(f.Q_AplicacaoDireta->State(), dsInsert);
        f.B_Grava->click();
    });
    // The test never posts the rule itself, so finding it here means Grava did.
    EXPECT_EQ(Valor("SELECT codigo_objeto_custo || ',' || alterado FROM orbeq_ger.alcada_wf_custo "
                    "WHERE id_alcada_wf = 1"),
              "983,1");
    EXPECT_EQ(Situacao(), "2");
}

// The delete buttons follow their lists as rows are added, cancelled and deleted.
TEST_F(AlcadasDetalheTest, DeleteButtonsFollowTheirLists)
{
    // Gives a rule that works by value but has no bands, the case in which adding is possible and
    // deleting is not.
    admin.Exec(
        "UPDATE orbeq_ger.alcada_wf_grupo SET alcada_valor = 1 WHERE id_alcada_wf_grupo = 12");
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        f.Q_Estoque->Next();
        ASSERT_EQ(f.Q_EstoqueValor->RecordCount(), 0);
        EXPECT_TRUE(f.btnAdicionaValor->isEnabled());
        EXPECT_FALSE(f.btnExcluiValor->isEnabled());
        f.btnAdicionaValor->click();
        // The band being entered counts as a row, so the delete button comes on before anything is
        // written.
        EXPECT_TRUE(f.btnExcluiValor->isEnabled());
        f.Q_EstoqueValor->Cancel();
        // Cancelling the only row empties the list again.
        EXPECT_FALSE(f.btnExcluiValor->isEnabled());
        f.btnAdicionaValor->click();
        f.Q_EstoqueValor->FieldByName("ALCADA_VALOR")->SetAsString("900");
        f.Q_EstoqueValor->Post();
        EXPECT_TRUE(f.btnExcluiValor->isEnabled());
        // Deletes the band just posted, the only one of rule 12, so the button must go off with
        // it.
        dialogs.Expect(Message::Confirmation, "Confirma a exclusão do registro?").Answer(mrYes);
        f.btnExcluiValor->click();
        EXPECT_FALSE(f.btnExcluiValor->isEnabled());

        // The direct-application list: empty, a rule begun then cancelled.
        EXPECT_FALSE(f.btnExcluiAplicacaoDireta->isEnabled());
        f.Pesquisa = [](const QString &) -> std::optional<QStringList> {
            return QStringList{"983", "ADMINISTRATIVO"};
        };
        f.btnAdicionaAplicacaoDiretaClick();
        // The same rule holds for this list, with no Post at all: on with the row begun, off when
        // it is cancelled.
        EXPECT_TRUE(f.btnExcluiAplicacaoDireta->isEnabled());
        f.Q_AplicacaoDireta->Cancel();
        EXPECT_FALSE(f.btnExcluiAplicacaoDireta->isEnabled());
        f.B_Sair->click();
    });
}

// Through the grids: the tick of "Alçada Valor" is written at once (an untick the bands forbid
// is refused), the level cells are read-only and the band value takes typing.
TEST_F(AlcadasDetalheTest, GridEditing)
{
    Abre();
    const QString aviso = "Existem registros de alçadas de valores relacionados. Você precisa "
                          "eliminá-los antes de desmarcar esta opção.";
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        // The edits go through the view's model with the roles a real edit uses, so they pass the
        // same checks as the user's clicks and typing.
        QAbstractItemModel *regras = f.grdEstoque->View()->model();
        const int marca = f.grdEstoque->ColumnIndex("ALCADA_VALOR");
        dialogs.Expect(Message::Warning, aviso);
        // Row 0 is rule 11, whose band forbids the untick.
        regras->setData(regras->index(0, marca), Qt::Unchecked, Qt::CheckStateRole);
        EXPECT_EQ(
            Valor(
                "SELECT alcada_valor FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 11"),
            "1");
        regras->setData(regras->index(1, marca), Qt::Checked, Qt::CheckStateRole);
        // Read without a Post, as the tick writes itself.
        EXPECT_EQ(
            Valor(
                "SELECT alcada_valor FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 12"),
            "1");
        // Rule 12 now works by value, so the band button must come on without leaving the row.
        EXPECT_TRUE(f.btnAdicionaValor->isEnabled());
        EXPECT_FALSE(regras->flags(regras->index(0, f.grdEstoque->ColumnIndex("NOME_N1"))) &
                     Qt::ItemIsEditable);

        f.btnAdicionaValor->click();
        QAbstractItemModel *valores = f.grdEstoqueValor->View()->model();
        // Rule 12 had no bands, so the new one is row 0 of the band grid.
        valores->setData(valores->index(0, f.grdEstoqueValor->ColumnIndex("ALCADA_VALOR")), "750",
                         Qt::EditRole);
        f.Q_EstoqueValor->Post();
        EXPECT_EQ(Valor("SELECT alcada_valor FROM orbeq_ger.alcada_wf_grupo_valor "
                        "WHERE id_alcada_wf_grupo = 12"),
                  "750.00");
        f.B_Sair->click();
    });
}

// The five rule tables as the server holds them, for a check that nothing was written.
std::string Regras(vex::test::Connection &admin)
{
    // Turns the tables into one text, so that a single comparison before and after an action finds
    // a changed, added or removed row.
    std::string texto;
    for (const char *sql :
         {"SELECT id_alcada_wf, codigo_empresa, situacao, ativo, usuario_alteracao "
          "FROM orbeq_ger.alcada_wf ORDER BY 1",
          "SELECT id_alcada_wf_grupo, codigo_familia, codigo_grupo, alcada_valor, nivel_1, "
          "nivel_2, alterado FROM orbeq_ger.alcada_wf_grupo ORDER BY 1",
          "SELECT id_alcada_wf_grupo_valor, alcada_valor, nivel_1, nivel_2 "
          "FROM orbeq_ger.alcada_wf_grupo_valor ORDER BY 1",
          "SELECT id_alcada_wf_custo, codigo_objeto_custo, alcada_valor, nivel_1 "
          "FROM orbeq_ger.alcada_wf_custo ORDER BY 1",
          "SELECT id_alcada_wf_custo_valor, alcada_valor, nivel_1 "
          "FROM orbeq_ger.alcada_wf_custo_valor ORDER BY 1"}) {
        // Ordering by key keeps the text stable between two calls. The separators after each
        // value, row and table keep a row from passing for one of another table, and an empty
        // table still leaves its mark.
        for (const auto &linha : admin.Rows(sql)) {
            for (const std::string &valor : linha)
                texto += valor + ",";
            texto += ";";
        }
        texto += "|";
    }
    return texto;
}

// Without the right, the rule and band delete buttons stay off whatever row is selected, and so
// do the add and copy buttons without the insert right.
TEST_F(AlcadasDetalheTest, ButtonsFollowTheRightsOnEveryRow)
{
    // A 1 in `direitos` takes a right away. `exclui` and `inclui` are the button states expected
    // from it.
    struct Caso {
        const char *rotulo;
        const char *direitos; // no_insert, no_update, no_delete
        bool exclui;
        bool inclui;
    };
    // Without the update right both deleting and adding are off, although neither is denied as
    // such. The other two denials affect their own buttons alone.
    for (const Caso &caso :
         {Caso{"all rights", "0, 0, 0", true, true}, Caso{"no update", "0, 1, 0", false, false},
          Caso{"no delete", "0, 0, 1", false, true}, Caso{"no insert", "1, 0, 0", true, false}}) {
        SCOPED_TRACE(caso.rotulo);
        // Changed before Abre, so the session and its forms start out with these rights.
        admin.Exec(std::string("UPDATE orbeq.direito_usuario SET (no_insert, no_update, "
                               "no_delete) = (") +
                   caso.direitos + ") WHERE username = 'XE_ALCADAS'");
        Abre();
        Altera([&](TF_Alcadas_Compra_Detalhe &f) {
            // Each rule row in turn: the second has no bands, the first has one.
            for (int vez = 0; vez < 3; ++vez) {
                // The passes go to rule 11, rule 12 and rule 11 again. The third shows that coming
                // back neither loses an allowed button nor turns on a denied one.
                vez == 1 ? f.Q_Estoque->Next() : f.Q_Estoque->First();
                SCOPED_TRACE(vez);
                EXPECT_EQ(f.btnExcluiEstoque->isEnabled(), caso.exclui);
                // On the middle pass the band buttons are off for everyone, as rule 12 does not
                // work by value and has no bands.
                EXPECT_EQ(f.btnExcluiValor->isEnabled(), caso.exclui && vez != 1);
                EXPECT_EQ(f.btnAdicionaValor->isEnabled(), caso.inclui && vez != 1);
                EXPECT_EQ(f.btnAdicionaEstoque->isEnabled(), caso.inclui);
                EXPECT_EQ(f.btnCopiarEstoque->isEnabled(), caso.inclui);
            }
            f.B_Sair->click();
        });
        // Each case needs a fresh session. TearDown calls this once more after the last case.
        FinalizaBiblioteca();
    }
}

// A handler reached anyway (a button enabled by mistake, a level cell's button) writes nothing
// the rights deny: it says why before any question or picker, and the rules stay as they were.
TEST_F(AlcadasDetalheTest, HandlersRefuseWhatTheRightsDeny)
{
    using Acao = std::function<void(TF_Alcadas_Compra_Detalhe &)>;
    // Puts the cursor on a rule before the action: row 0 is rule 11 with its band, row 1 is rule
    // 12 without. The action is captured by value because the returned function is stored in the
    // table and run later.
    const auto naRegra = [](int linha, Acao acao) {
        return [linha, acao](TF_Alcadas_Compra_Detalhe &f) {
            f.Q_Estoque->MoveTo(linha);
            acao(f);
        };
    };
    // The content of the cell decides what is tried: NOME_N1 of rule 11 is filled and leads to
    // unlinking, NOME_N2 is empty and leads to a pick.
    const auto celula = [](const char *campo) {
        return [campo](TF_Alcadas_Compra_Detalhe &f) {
            f.CelulaNivel(f.grdEstoque, f.Q_Estoque, f.grdEstoque->ColumnIndex(campo));
        };
    };
    struct Caso {
        const char *rotulo;
        const char *direitos;
        Acao acao;
        const char *recusa;
    };
    // The lack of the update right is reported with this text for deleting, adding and copying as
    // well, so that check must come before the one for the single right.
    const char *semAlteracao = "Usuário sem permissão para alterar registros.";
    const char *semExclusao = "Usuário sem permissão para excluir registros.";
    const char *semInclusao = "Usuário sem permissão para incluir registros.";
    // Deleting a rule is tried on row 1, because rule 11 would also be refused for its band and
    // the message would prove nothing about rights. The band actions need row 0, where a band
    // exists.
    const Caso casos[] = {
        {"read-only: delete a rule", "0, 1, 0",
         naRegra(1, [](auto &f) { f.btnExcluiEstoqueClick(); }), semAlteracao},
        {"read-only: delete a band", "0, 1, 0",
         naRegra(0, [](auto &f) { f.btnExcluiValorClick(); }), semAlteracao},
        {"read-only: add a rule", "0, 1, 0", [](auto &f) { f.btnAdicionaEstoqueClick(); },
         semAlteracao},
        {"read-only: add a band", "0, 1, 0", naRegra(0, [](auto &f) { f.btnAdicionaValorClick(); }),
         semAlteracao},
        {"read-only: copy a rule", "0, 1, 0", [](auto &f) { f.btnCopiarEstoqueClick(); },
         semAlteracao},
        {"read-only: unlink an approver", "0, 1, 0", naRegra(0, celula("NOME_N1")), semAlteracao},
        {"read-only: pick an approver", "0, 1, 0", naRegra(0, celula("NOME_N2")), semAlteracao},
        {"read-only: tick Alçada Valor", "0, 1, 0",
         naRegra(1, [](auto &f) { f.AlteraAlcadaValor(f.Q_Estoque, true); }), semAlteracao},
        {"read-only: Grava", "0, 1, 0", [](auto &f) { f.B_GravaClick(); }, semAlteracao},
        {"no delete: delete a rule", "0, 0, 1",
         naRegra(1, [](auto &f) { f.btnExcluiEstoqueClick(); }), semExclusao},
        {"no delete: delete a band", "0, 0, 1",
         naRegra(0, [](auto &f) { f.btnExcluiValorClick(); }), semExclusao},
        {"no insert: add a rule", "1, 0, 0", [](auto &f) { f.btnAdicionaEstoqueClick(); },
         semInclusao},
        {"no insert: add a band", "1, 0, 0", naRegra(0, [](auto &f) { f.btnAdicionaValorClick(); }),
         semInclusao},
        {"no insert: copy a rule", "1, 0, 0", [](auto &f) { f.btnCopiarEstoqueClick(); },
         semInclusao},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        admin.Exec(std::string("UPDATE orbeq.direito_usuario SET (no_insert, no_update, "
                               "no_delete) = (") +
                   caso.direitos + ") WHERE username = 'XE_ALCADAS'");
        // Taken before the form opens, so anything that opening or closing it wrote would be
        // noticed too.
        const std::string antes = Regras(admin);
        Abre();
        int pesquisas = 0;
        Altera([&](TF_Alcadas_Compra_Detalhe &f) {
            // Returns a valid pick, so a handler that ignored the rights would go on to write a
            // rule and change the tables. The counter catches one that asked before refusing.
            f.Pesquisa = [&](const QString &) -> std::optional<QStringList> {
                ++pesquisas;
                return QStringList{"981", "MATÉRIAS-PRIMAS", "2", "FIXADORES"};
            };
            dialogs.Expect(Message::Warning, caso.recusa);
            // The handlers are called directly, as the buttons for them are disabled under these
            // rights.
            Application::Instance().Guard(&f, [&] { caso.acao(f); });
            f.B_Sair->click();
        });
        EXPECT_EQ(pesquisas, 0);
        EXPECT_EQ(Regras(admin), antes);
        // Checked within the case, while its label is still in the trace, and before the next case
        // queues its own dialogs.
        dialogs.Verify();
        FinalizaBiblioteca();
    }
}

// Two users on the same set: a column one of them saved is never put back by the other's save.
// Columns only one side changed merge; a column both changed, or a row the other removed, refuses
// the second save with a message, and its user keeps what was typed.
TEST_F(AlcadasDetalheTest, AnotherUsersSavedChangeIsNeverReverted)
{
    // One text for a column both users changed, the other for a row that is gone.
    const QString alterada = "ATENÇÃO! Esta Alçada foi alterada por outro usuário! Por favor, saia "
                             "e entre novamente nesta Alçada para Atualizar sua tela!";
    const QString excluida = "ATENÇÃO! Este registro da Alçada foi excluído por outro usuário! Por "
                             "favor, saia e entre novamente nesta Alçada para Atualizar sua tela!";
    using Acao = std::function<void(TF_Alcadas_Compra_Detalhe &)>;
    // A case is one change by each user. The query and its result tell what must be in the table
    // once both are through.
    struct Caso {
        const char *rotulo;
        const char *outro; // what the other user saved meanwhile
        Acao acao;         // what this user then saves, on a screen read before
        QString recusa;    // empty when the save goes through
        const char *consulta;
        const char *resultado;
        bool desvincula = false; // the action unlinks an approver, which asks first
    };
    // A level cell's button: an empty level picks APROVADOR1, a filled one is unlinked.
    const auto aprovador = [](const char *campo) {
        // A pick leaves the rule in edit and has to be posted, while an unlink has already written
        // itself. Testing the state serves both.
        return [campo](TF_Alcadas_Compra_Detalhe &f) {
            f.Q_Estoque->First();
            f.CelulaNivel(f.grdEstoque, f.Q_Estoque, f.grdEstoque->ColumnIndex(campo));
            if (f.Q_Estoque->State() == dsEdit)
                f.Q_Estoque->Post();
        };
    };
    // Changes one column of band 111 through the dataset, without grid or picker, so the save
    // concerns that column alone.
    const auto faixa = [](const char *campo, const char *valor) {
        return [campo, valor](TF_Alcadas_Compra_Detalhe &f) {
            f.Q_Estoque->First();
            f.Q_EstoqueValor->Edit();
            f.Q_EstoqueValor->FieldByName(campo)->SetAsString(valor);
            f.Q_EstoqueValor->Post();
        };
    };
    // In the first case the form read level 3 as empty, the other user stored OUTRO there and this
    // user picks level 2. Writing back the whole row would erase OUTRO; the expected
    // "COMPRADOR1/APROVADOR1/OUTRO" has both changes. In the second case both touch level 1, so
    // the later save is refused and OUTRO stays.
    const Caso casos[] = {
        {"another level of the rule",
         "UPDATE orbeq_ger.alcada_wf_grupo SET nivel_3 = 'OUTRO' "
         "WHERE id_alcada_wf_grupo = 11",
         aprovador("NOME_N2"), QString(),
         "SELECT nivel_1 || '/' || nivel_2 || '/' || nivel_3 FROM orbeq_ger.alcada_wf_grupo "
         "WHERE id_alcada_wf_grupo = 11",
         "COMPRADOR1/APROVADOR1/OUTRO"},
        {"the same level of the rule",
         "UPDATE orbeq_ger.alcada_wf_grupo SET nivel_1 = 'OUTRO' "
         "WHERE id_alcada_wf_grupo = 11",
         aprovador("NOME_N1"), alterada,
         "SELECT nivel_1 FROM orbeq_ger.alcada_wf_grupo WHERE id_alcada_wf_grupo = 11", "OUTRO",
         true},
        {"the band's level against its value",
         "UPDATE orbeq_ger.alcada_wf_grupo_valor SET alcada_valor = 700 "
         "WHERE id_alcada_wf_grupo_valor = 111",
         faixa("NIVEL_1", "APROVADOR1"), QString(),
         "SELECT alcada_valor || '/' || nivel_1 FROM orbeq_ger.alcada_wf_grupo_valor "
         "WHERE id_alcada_wf_grupo_valor = 111",
         "700.00/APROVADOR1"},
        {"the band's value on both sides",
         "UPDATE orbeq_ger.alcada_wf_grupo_valor SET alcada_valor = 700 "
         "WHERE id_alcada_wf_grupo_valor = 111",
         faixa("ALCADA_VALOR", "900"), alterada,
         "SELECT alcada_valor FROM orbeq_ger.alcada_wf_grupo_valor "
         "WHERE id_alcada_wf_grupo_valor = 111",
         "700.00"},
        {"a band the other removed",
         "DELETE FROM orbeq_ger.alcada_wf_grupo_valor WHERE id_alcada_wf_grupo_valor = 111",
         faixa("ALCADA_VALOR", "900"), excluida,
         "SELECT count(*) FROM orbeq_ger.alcada_wf_grupo_valor WHERE id_alcada_wf_grupo = 11", "0"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // The cases change the same rows and one deletes band 111, so each starts from the seed
        // again.
        SetUp();
        Abre();
        Altera([&](TF_Alcadas_Compra_Detalhe &f) {
            f.Pesquisa = [](const QString &) -> std::optional<QStringList> {
                return QStringList{"1103", "MARCOS ANTÔNIO BERTOLDI", "APROVADOR1"};
            };
            // The other session saves while this form shows what it read before.
            admin.Exec(caso.outro);
            // The unlink question comes before the save, so it is queued ahead of the refusal.
            if (caso.desvincula)
                dialogs
                    .Expect(Message::Confirmation,
                            "Desvincluar o Funcionário da alçada nesse nível?")
                    .Answer(mrYes);
            if (!caso.recusa.isEmpty())
                dialogs.Expect(Message::Error, caso.recusa);
            // Guard tells by its result whether the action ran through. It must do so exactly when
            // no refusal is expected.
            const bool gravou = Application::Instance().Guard(&f, [&] { caso.acao(f); });
            EXPECT_EQ(gravou, caso.recusa.isEmpty());
            if (!gravou) {
                // What the user typed is still there, waiting.
                Query *editada = f.vQuery == f.Q_Estoque ? f.Q_Estoque : f.Q_EstoqueValor;
                // A level cell sets vQuery to the rules, while the band cases edit the bands
                // without it; that is how the row to look at is chosen. It must still be in edit,
                // or the user's input would be lost.
                EXPECT_EQ(editada->State(), dsEdit);
                // Leaving posts the row again: the refusal comes again, then the question.
                dialogs.Expect(Message::Error, caso.recusa);
                // Yes drops this user's change, so the form can close without overwriting the
                // other's.
                dialogs
                    .Expect(Message::Confirmation,
                            "Há alterações realizadas que não foram salvas, deseja realmente "
                            "sair sem salvá-las?")
                    .Answer(mrYes);
            }
            f.B_Sair->click();
        });
        // Read after closing, so it also covers the second attempt that Sair made.
        EXPECT_EQ(Valor(caso.consulta), caso.resultado);
        dialogs.Verify();
        FinalizaBiblioteca();
    }
}

// Every editable cell of the set (the band values), fed the inputs users type: no message carries
// the server's text, English or an internal column name.
TEST_F(AlcadasDetalheTest, ProbeOfTheRulesAndBands)
{
    Abre();
    Altera([&](TF_Alcadas_Compra_Detalhe &f) {
        // Must exist before the probe starts, as it collects the messages that are examined at the
        // end.
        DialogosGravados fora;
        // Throws away what the probe typed. It is handed to the probe and called once more
        // afterwards, so that Sair finds nothing unsaved to ask about.
        const auto desfaz = [&] { DesfazDados(f); };
        SondaSemDefeitos(f, desfaz, 1);
        desfaz();
        f.B_Sair->click();
        // Looked at after Sair, so the messages shown on closing count as well.
        EsperaSemDefeitos(fora.mensagens, {});
    });
}

} // namespace
