// The parameters list over the demo data: opened as a person opens it, through the real
// libvexmat.so loaded by vexhost's loader, and every demo row saved again through the rule book.
#include "host/vexmat_plugin.h"
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "tests/host/sessao_host.h"
#include "tests/parameters/parametros_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using vex::host::VexmatPlugin;
using vex::test::SuiteDatabase;

namespace {

// Fills the suite database by running the cluster script's load-demo with that database's name.
// Both fixtures below call it from their suite set-up. The assertions return from this function
// only, so a failed load is recorded but the caller goes on with its next statement.
void CarregaDemo()
{
    QProcess carga;
    // With the channels merged, the text printed on a failing exit code carries the script's error
    // output as well as its normal output.
    carga.setProcessChannelMode(QProcess::MergedChannels);
    carga.start("bash", {QString::fromStdString(vex::test::SourceDir()) + "/scripts/cluster.sh",
                         "load-demo", QString::fromStdString(SuiteDatabase::Get().Name())});
    // The script gets two minutes. The wait has to be checked first, because an exit code means
    // something only once the process has ended.
    ASSERT_TRUE(carga.waitForFinished(120000));
    ASSERT_EQ(carga.exitCode(), 0) << carga.readAll().toStdString();
}

// Gives each test its own host session and its own plugin, while the demo data is loaded once for
// the suite and shared. A test that adds rows must therefore take them out again, or the exact row
// lists expected elsewhere no longer hold.
class ParametrosPeloHost : public testing::Test {
protected:
    static void SetUpTestSuite() { CarregaDemo(); }

    // The unload happens here, while both members still exist, and not in their destructors.
    void TearDown() override { vex::test::DescarregaSemJanelas(plugin); }

    // Searches anew on every call, so the same helper finds the list after it opens and yields
    // null once it has been closed.
    static QWidget *Tela() { return vex::test::JanelaVisivel("F_Parametros_Materiais"); }

    // The list shown without waiting, through the real library on the host's session.
    QWidget *AbreLista()
    {
        // The order matters: the library is loaded, the session's library rows are written, the
        // plugin receives the session handle, and only then is the screen asked for. Passing false
        // makes ShowScreen return while the window stays open, which lets Tela find it.
        plugin.Load(vex::test::BibliotecaVexmat());
        sessao->WriteLibraryRows(sessao->LibraryRows());
        plugin.DBSync(sessao->Handle());
        plugin.ShowScreen("ex_F_Parametros_Materiais", false);
        return Tela();
    }

    // Declared before the plugin so that it is destroyed after it: members go in reverse order,
    // and the plugin was handed this session's handle.
    std::unique_ptr<vex::host::HostSession> sessao = vex::test::SessaoHost("COMPRADOR2");
    VexmatPlugin plugin;
};

// A buyer of companies 1 and 2 sees exactly their two rows, of the demo's three.
TEST_F(ParametrosPeloHost, OpensTheListOfThePermittedCompanies)
{
    QWidget *tela = AbreLista();
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->windowTitle(), "Parâmetros do Módulo Suprimentos");
    QTableView *grade = tela->findChild<QWidget *>("DBGrid1")->findChild<QTableView *>();
    ASSERT_NE(grade, nullptr);
    QStringList empresas;
    // Column 0 holds the company code. Comparing the whole list checks the order and also that the
    // third demo company is absent.
    for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
        empresas << grade->model()->index(linha, 0).data().toString();
    EXPECT_EQ(empresas, (QStringList{"1", "2"}));
    // The expected name is read from the database instead of being written here, so the test
    // follows the demo data if a name changes there.
    EXPECT_EQ(grade->model()->index(0, 1).data().toString(),
              QString::fromStdString(SuiteDatabase::Get().Admin().Value(
                  "SELECT razao_social FROM orbeq_fis.empresa WHERE codigo_empresa = 1")));
    tela->close();
    EXPECT_EQ(Tela(), nullptr);
}

// Altera opens the editor on the row, its descriptions filled from the demo data.
TEST_F(ParametrosPeloHost, AlteraOpensTheEditorWithItsDescriptions)
{
    QWidget *tela = AbreLista();
    ASSERT_NE(tela, nullptr);
    QString titulo;
    QString requisicao;
    QString empresa;
    // Looks at the editor once its modal run shows it, then leaves it without saving (answering
    // No if it asks whether to save).
    bool visto = false;
    // The click on B_Altera does not return while the editor runs modally, so the test's steps
    // must come from inside that modal run. A timer does this: it polls every 20 ms until the
    // editor is visible.
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        // Message boxes are looked at before the editor, because the editor can still be visible
        // underneath one. A box without a No button is left alone, and the tick ends there.
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            if (auto *pergunta = qobject_cast<QMessageBox *>(janela);
                pergunta && janela->isVisible()) {
                if (QAbstractButton *nao = pergunta->button(QMessageBox::No))
                    nao->click();
                return;
            }
        }
        if (visto)
            return;
        QWidget *editor = vex::test::JanelaVisivel("F_Parametros_Materiais_Detalhe");
        if (!editor)
            return;
        // Marks the single visit: later ticks still answer message boxes but no longer read or
        // close the editor.
        visto = true;
        titulo = editor->windowTitle();
        // A missing child leaves its text empty, so the comparison after the modal run fails with
        // a message instead of a null pointer being used here.
        if (auto *rotulo = editor->findChild<QLabel *>("lbl_DBEdit2"))
            requisicao = rotulo->text();
        if (auto *empresas = editor->findChild<QComboBox *>("cmbEmpresa"))
            empresa = empresas->currentText();
        editor->close();
    });
    espera.start(20);
    // Blocks until the timer's steps have closed the editor; the expectations below read only what
    // those steps copied out.
    tela->findChild<QToolButton *>("B_Altera")->click();
    espera.stop();
    EXPECT_EQ(titulo, "Detalhes de Parâmetros do Módulo Suprimentos");
    EXPECT_EQ(requisicao, QString::fromStdString(SuiteDatabase::Get().Admin().Value(
                              "SELECT descricao FROM orbeq_mat.tipo_movimentacao "
                              "WHERE codigo_tipo_movimentacao = 1")));
    // The picker puts the code before the name, as in "( 04) FILIAL NOVA LTDA", so only the end of
    // the text is compared with the company name.
    EXPECT_TRUE(empresa.endsWith(QString::fromStdString(SuiteDatabase::Get().Admin().Value(
        "SELECT razao_social FROM orbeq_fis.empresa WHERE codigo_empresa = 1"))))
        << empresa.toStdString();
    tela->close();
}

// Novo: a free company chosen in the picker, the required fields typed, Grava stores the row;
// Altera shows it with its company locked.
TEST_F(ParametrosPeloHost, NovoStoresTheRowOfAFreeCompany)
{
    vex::test::Connection &admin = SuiteDatabase::Get().Admin();
    // Company 4 is added together with the permission that lets COMPRADOR2 use it, before the list
    // opens. Leftovers of an interrupted run are tolerated through ON CONFLICT.
    admin.Exec("INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social) VALUES "
               "(4, 'FILIAL NOVA LTDA') ON CONFLICT DO NOTHING;"
               "INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES "
               "('COMPRADOR2', 4) ON CONFLICT DO NOTHING");
    // Runs on every way out of the test, including a failed assertion. The parameter row and the
    // permission, which refer to the company, go before the company itself. Without this clean-up
    // the list of COMPRADOR2 would show company 4 in the other tests that share the database.
    const auto limpa = qScopeGuard([&admin] {
        admin.Exec("DELETE FROM orbeq_mat.parametro_materiais WHERE codigo_empresa = 4;"
                   "DELETE FROM orbeq.empresa_usuario WHERE codigo_empresa = 4;"
                   "DELETE FROM orbeq_fis.empresa WHERE codigo_empresa = 4");
    });
    QWidget *tela = AbreLista();
    ASSERT_NE(tela, nullptr);
    // Collects the text of every box met from here to the end of the test. None is expected, so an
    // unforeseen refusal shows up in the failure output in its own words.
    QStringList mensagens;
    bool preenchido = false;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            if (auto *caixa = qobject_cast<QMessageBox *>(janela); caixa && janela->isVisible()) {
                mensagens << caixa->text();
                // Asking for a button the box lacks gives null, which is not in its button list,
                // so the choice falls to Ok. A box that does offer No is answered No.
                caixa
                    ->button(caixa->buttons().contains(caixa->button(QMessageBox::No))
                                 ? QMessageBox::No
                                 : QMessageBox::Ok)
                    ->click();
                return;
            }
        }
        QWidget *editor = vex::test::JanelaVisivel("F_Parametros_Materiais_Detalhe");
        if (!editor || preenchido)
            return;
        // Set before the first step so that the form is filled and saved a single time, however
        // many ticks follow.
        preenchido = true;
        editor->activateWindow();
        auto *empresas = editor->findChild<QComboBox *>("cmbEmpresa");
        // The picker's text holds the code in two digits, so company 4 is searched as "( 04) ".
        const int indice = empresas->findText("( 04) FILIAL NOVA LTDA");
        empresas->setCurrentIndex(indice);
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the
        // signal is sent by hand to run whatever the form attaches to a choice. The printer port
        // below needs the same.
        emit empresas->activated(indice);
        auto *porta = editor->findChild<QComboBox *>("cmbPortaImpressaoEtiquetas");
        porta->setCurrentIndex(0);
        emit porta->activated(0);
        // Types as a person does: taking the focus makes the previously edited field lose it, and
        // the characters arrive as key events, not as a text set from code.
        const auto digita = [editor](const char *objeto, const char *texto) {
            auto *edicao = editor->findChild<QLineEdit *>(objeto);
            edicao->setFocus();
            QTest::keyClicks(edicao, texto);
        };
        digita("edtDiasFuturosEstoque", "30");
        digita("DBEdit10", "6");
        // Types whose classification and operation each field accepts, so the fields' exits pass
        // whether or not the window is active when the focus moves.
        digita("DBEdit11", "5");
        digita("DBEdit12", "6");
        editor->findChild<QCheckBox *>("ckbGeraOcorrencia")->click();
        digita("edtOcorrencia", "1");
        // Clicking a button from code does not move the focus. Moving it by hand makes the
        // occurrence field lose it before the save, as it would under a mouse click.
        editor->findChild<QWidget *>("edtDiasFuturosEstoque")->setFocus();
        editor->findChild<QToolButton *>("B_Grava")->click();
    });
    espera.start(20);
    // Returns only after the editor's modal run has ended, so the stored row can be read right
    // below.
    tela->findChild<QToolButton *>("B_Novo")->click();
    espera.stop();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
    // PRN is the port at index 0, 30 the days typed, the two 6s come from DBEdit10 and DBEdit12,
    // and 1 and 1 are the option and its occurrence. OC was not entered by the test, so it shows a
    // default being stored. concat_ws skips nulls, so a column left null would shorten the text
    // and fail the comparison.
    EXPECT_EQ(
        admin.Value("SELECT concat_ws('|', porta_impressao_etiquetas, dias_futuros_estoque, "
                    "tipo_mov_devolucao_entrada, tipo_mov_cancel_devol_saida, "
                    "gerar_ocorrencia, id_ocorrencia_devolucao, devolucao_financeira_default) "
                    "FROM orbeq_mat.parametro_materiais "
                    "WHERE codigo_empresa = 4"),
        "PRN|30|6|6|1|1|OC");

    // Altera shows the stored row, its company locked.
    QString empresa;
    bool travada = true;
    QString dias;
    bool visto = false;
    // This adds a second handler to the same timer. The first stays connected and runs before it
    // on each tick: it still gathers and answers message boxes, but leaves the editor alone
    // because preenchido is already true.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget *editor = vex::test::JanelaVisivel("F_Parametros_Materiais_Detalhe");
        if (!editor || visto)
            return;
        visto = true;
        auto *empresas = editor->findChild<QComboBox *>("cmbEmpresa");
        empresa = empresas->currentText();
        travada = !empresas->isEnabled();
        dias = editor->findChild<QLineEdit *>("edtDiasFuturosEstoque")->text();
        editor->close();
    });
    // Altera works on the grid's current row, so company 4 is made current first. It is found by
    // its code, not by an assumed position.
    QTableView *grade = tela->findChild<QWidget *>("DBGrid1")->findChild<QTableView *>();
    for (int linha = 0; linha < grade->model()->rowCount(); ++linha) {
        if (grade->model()->index(linha, 0).data().toString() == "4")
            grade->setCurrentIndex(grade->model()->index(linha, 0));
    }
    espera.start(20);
    tela->findChild<QToolButton *>("B_Altera")->click();
    espera.stop();
    EXPECT_EQ(empresa, "( 04) FILIAL NOVA LTDA");
    EXPECT_TRUE(travada);
    EXPECT_EQ(dias, "30");
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
    tela->close();
}

// Borrows the helpers of ParametrosTeste but replaces both of its set-up steps, because the
// inherited ones would insert the test masters and truncate the parameter table that holds the
// demo rows. The inherited TearDown still applies.
class DemoParametros : public vex::test::ParametrosTeste {
protected:
    static void SetUpTestSuite()
    {
        CarregaDemo();
        // The user's permission row names company 0, and with it in place the tests expect the
        // list to hold all three demo companies.
        SuiteDatabase::Get().EnsureLoginUser(vex::test::UsuarioParametros);
        SuiteDatabase::Get().Admin().Exec(
            std::string("INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES ('") +
            vex::test::UsuarioParametros + "', 0) ON CONFLICT DO NOTHING");
    }
    void SetUp() override
    {
        // The demo rows stay: only the session and the dialogs are set up.
        sessao = std::make_unique<vex::test::SessaoDaBiblioteca>(vex::test::UsuarioParametros);
        dialogs = std::make_unique<vex::platform::ScriptedDialogs>();
    }
    // Reads the dataset's current row, so it shows edits that are not saved yet; Linha shows what
    // the table holds.
    QString Campo(const char *coluna)
    {
        return lista->Q_Parametros->FieldByName(coluna)->AsString();
    }
    // Casting the whole row to text puts all its columns into one string, so a single comparison
    // notices a change in any of them.
    static std::string Linha(int empresa)
    {
        return Valor("SELECT CAST(p AS text) FROM orbeq_mat.parametro_materiais p "
                     "WHERE codigo_empresa = " +
                     std::to_string(empresa));
    }
};

// Every demo row passes the rule book as it stands and is stored again unchanged.
TEST_F(DemoParametros, EachDemoRowSavesUnchanged)
{
    AbreLista();
    // Makes sure the loop over companies 1 to 3 covers the whole list.
    ASSERT_EQ(lista->Q_Parametros->RecordCount(), 3);
    for (int empresa : {1, 2, 3}) {
        SCOPED_TRACE(empresa);
        const std::string antes = Linha(empresa);
        ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", vex::platform::Variant(empresa)));
        // The test editor has no picker and answers with whatever code it was given, so the code
        // must follow the row on which the dataset stands.
        editor->CodigoEmpresa = vex::platform::Variant(empresa);
        // The row must be in edit state before a column is set. Kind P sends the stored tolerance
        // to the percentage column, and any other kind sends it to the days column.
        lista->Q_Parametros->Edit();
        // The editor, when shown, puts the stored tolerance into the working column of its kind.
        Define(Campo("TIPO_TOLERANCIA_PRAZO_PAGTO") == "P" ? "PERC_TOLERANCIA_PRAZO_PAGTO"
                                                           : "DIAS_TOLERANCIA_PRAZO_PAGTO",
               lista->Q_Parametros->FieldByName("VALOR_TOLERANCIA_PRAZO_PAGTO")->Value());
        EXPECT_TRUE(Grava()) << erros.join(u'\n').toStdString();
        EXPECT_EQ(Linha(empresa), antes);
    }
}

// Each demo row opened in the editor and left at once asks nothing and stays as stored; ticking a
// financial-return option and unticking it again keeps both defaults, and the row saves.
TEST_F(DemoParametros, DemoRowsOpenAndSaveInTheEditor)
{
    AbreLista();
    // AbreLista installs the small test editor. This puts the real detail form in its place, so
    // that Altera opens that one.
    lista->Editor = lista->Detalhe;
    // One pass through the editor: move to the company's row, register the steps, click, verify.
    // The steps must be registered before the click, since they run during the modal form that the
    // click opens. A failed Locate leaves this helper without clicking.
    const auto altera = [this](
                            int empresa,
                            const std::function<void(TF_Parametros_Materiais_Detalhe &)> &passos) {
        ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", vex::platform::Variant(empresa)));
        dialogs->ExpectModal<TF_Parametros_Materiais_Detalhe>(passos);
        lista->B_Altera->click();
        dialogs->Verify();
    };
    for (int empresa : {1, 2, 3}) {
        SCOPED_TRACE(empresa);
        // Taken once per company and compared twice: after leaving without a change, and after the
        // save once its one change has been taken back.
        const std::string antes = Linha(empresa);
        altera(empresa, [](TF_Parametros_Materiais_Detalhe &e) { e.B_Sair->click(); });
        EXPECT_EQ(Linha(empresa), antes);

        altera(empresa, [this](TF_Parametros_Materiais_Detalhe &e) {
            const QString suprimento = Campo("DEVOLUCAO_FINANCEIRA_DEFAULT");
            const QString materiaPrima = Campo("DEVOLUCAO_MT_PRIMA_DEFAULT");
            EXPECT_FALSE(suprimento.isEmpty());
            EXPECT_FALSE(materiaPrima.isEmpty());
            for (vex::platform::DBCheckBox *opcao :
                 {e.chkGerarTituloReceber, e.ckbGerarAdiantamentoDevolucao, e.ckbGeraOcorrencia}) {
                // The scenario starts with ticking, so an option already ticked in the demo row is
                // passed over. Clicking the others twice leaves them as they were stored.
                if (opcao->isChecked())
                    continue;
                SCOPED_TRACE(opcao->text().toStdString());
                opcao->click();
                EXPECT_EQ(Campo("DEVOLUCAO_FINANCEIRA_DEFAULT"), suprimento);
                EXPECT_EQ(Campo("DEVOLUCAO_MT_PRIMA_DEFAULT"), materiaPrima);
                opcao->click();
                EXPECT_EQ(Campo("DEVOLUCAO_FINANCEIRA_DEFAULT"), suprimento);
                EXPECT_EQ(Campo("DEVOLUCAO_MT_PRIMA_DEFAULT"), materiaPrima);
            }
            // Changes one column so that the save has something visible to write.
            Define("DIAS_FUTUROS_ESTOQUE", vex::platform::Variant(45));
            e.B_Grava->click();
        });
        EXPECT_EQ(Armazenado(empresa, "dias_futuros_estoque"), "45");
        // Puts back 30 in place of the 45 just saved. The row then equals its first text only if
        // the days column was the sole difference, which shows that the ticking and unticking left
        // no trace.
        SuiteDatabase::Get().Admin().Exec(
            "UPDATE orbeq_mat.parametro_materiais SET dias_futuros_estoque = 30 "
            "WHERE codigo_empresa = " +
            std::to_string(empresa));
        EXPECT_EQ(Linha(empresa), antes);
    }
}

} // namespace
