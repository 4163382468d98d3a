// The first library loaded through vexhost's loader, as the ERP host drives it: DBSync, a screen
// export, LibExit and unloading; and the buyer's road on the demo data through its screens.
#include "host/host_error.h"
#include "host/library_plugin.h"
#include "tests/host/sessao_host.h"
#include "tests/platform/ui/qstring_printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <functional>

using vex::host::LibraryPlugin;
using vex::host::LibraryRow;
using vex::test::SuiteDatabase;

namespace {

int Linhas(const std::string &sql)
{
    return std::stoi(SuiteDatabase::Get().Admin().Value(sql));
}

// The threads of this process.
int Threads()
{
    return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// The shipped library exports its entry points under their exact names and nothing else of ours:
// DBSync and LibExit always, the two screen exports once their screens are built. The test build
// shows that the screen exports' name pattern is what lets a screen's export out.
TEST(VexmatExports, OnlyTheEntryPointsLeaveTheLibrary)
{
    const QSet<QString> pontosDeEntrada{"DBSync", "LibExit", "Ex_F_CotacaoCompra",
                                        "ex_F_Parametros_Materiais"};
    const QSet<QString> exportados = vex::test::Exportacoes(vex::test::BibliotecaVexmat());
    EXPECT_TRUE(exportados.contains("DBSync"));
    EXPECT_TRUE(exportados.contains("LibExit"));
    for (const QString &nome : exportados)
        EXPECT_TRUE(pontosDeEntrada.contains(nome)) << nome.toStdString();

    const QSet<QString> teste = vex::test::Exportacoes(vex::test::BibliotecaVexmatTeste());
    EXPECT_TRUE(teste.contains("Ex_F_Teste"));
    for (const QString &nome : teste) {
        EXPECT_TRUE(pontosDeEntrada.contains(nome) || nome == "Ex_F_Teste" ||
                    nome.startsWith("VexTeste_"))
            << nome.toStdString();
    }
}

// The shipped library takes exactly its session's rows, password included, and deletes them for
// good; another session's rows stay. LibExit and unloading leave nothing behind, and the host's
// session stays open.
TEST(VexmatE2E, ShippedLibraryConsumesOnlyItsSessionsRowsAndUnloadsClean)
{
    auto sessao = vex::test::SessaoHost("HOST_E2E");
    auto outra = vex::test::SessaoHost("HOST_E2E_OUTRA");
    sessao->WriteLibraryRows(sessao->LibraryRows());
    outra->WriteLibraryRows(outra->LibraryRows());
    const std::string chave = vex::test::ChaveDaSessaoHost(*sessao);
    const std::string chaveOutra = vex::test::ChaveDaSessaoHost(*outra);
    ASSERT_EQ(Linhas("SELECT count(*) FROM orbeq.orbeq_session WHERE sessao = '" + chave + "'"), 5);
    const int threadsAntes = Threads();

    {
        LibraryPlugin plugin;
        plugin.Load(vex::test::BibliotecaVexmat());
        plugin.DBSync(sessao->Handle());
        EXPECT_EQ(Linhas("SELECT count(*) FROM orbeq.orbeq_session WHERE sessao = '" + chave + "'"),
                  0);
        EXPECT_EQ(
            Linhas("SELECT count(*) FROM orbeq.orbeq_session WHERE sessao = '" + chaveOutra + "'"),
            5);
        EXPECT_THROW(plugin.ShowScreen("Ex_F_NaoExiste", true), vex::host::HostError);
        plugin.LibExit();
        plugin.Unload();
    }
    EXPECT_FALSE(vex::test::BibliotecaCarregada(vex::test::BibliotecaVexmat()));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    EXPECT_EQ(Threads(), threadsAntes);
    EXPECT_EQ(PQstatus(sessao->Handle()), CONNECTION_OK);
    EXPECT_EQ(vex::test::ValorNaSessao(*sessao, "SELECT session_user"), "HOST_E2E");
}

// The test build of the library, loaded for each test and unloaded after it.
class VexmatTesteE2E : public testing::Test {
protected:
    void SetUp() override
    {
        plugin.Load(vex::test::BibliotecaVexmatTeste());
        Chama<void (*)()>("VexTeste_GravaDialogos")();
    }

    void TearDown() override
    {
        if (plugin.Loaded()) {
            plugin.LibExit();
            plugin.Unload();
        }
        EXPECT_FALSE(vex::test::BibliotecaCarregada(vex::test::BibliotecaVexmatTeste()));
    }

    template <class F> F Chama(const char *nome)
    {
        auto funcao = reinterpret_cast<F>(plugin.Symbol(nome));
        if (!funcao)
            throw std::runtime_error(std::string("missing hook ") + nome);
        return funcao;
    }

    int Idioma() { return Chama<int (*)()>("VexTeste_Idioma")(); }
    QString Dialogos()
    {
        return QString::fromUtf8(Chama<const char *(*)()>("VexTeste_Dialogos")());
    }
    QString Parametros()
    {
        return QString::fromUtf8(Chama<const char *(*)()>("VexTeste_Parametros")());
    }
    int TelasVivas() { return Chama<int (*)()>("VexTeste_TelasVivas")(); }
    int TelasVisiveis() { return Chama<int (*)()>("VexTeste_TelasVisiveis")(); }
    void RelogioLocal(double dias) { Chama<void (*)(double)>("VexTeste_DefineRelogioLocal")(dias); }

    std::unique_ptr<vex::host::HostSession> sessao = vex::test::SessaoHost("HOST_E2E");
    LibraryPlugin plugin;
};

// The host's rows reach the library as its parameters, password and all, and "LANGUAGE" chooses
// the language: missing or not a number gives Portuguese.
TEST_F(VexmatTesteE2E, DBSyncTakesTheParametersAndTheLanguage)
{
    sessao->WriteLibraryRows(sessao->LibraryRows());
    plugin.DBSync(sessao->Handle());
    const QStringList linhas = Parametros().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[0], "SERVER NAME=" + QString::fromStdString(SuiteDatabase::Get().Name()));
    EXPECT_EQ(linhas[1], "USER NAME=HOST_E2E");
    EXPECT_EQ(linhas[2], "PASSWORD=" + QString::fromUtf8(PQpass(sessao->Handle())));
    EXPECT_NE(linhas[2], "PASSWORD=");
    EXPECT_EQ(linhas[3], "DEFAULT COMPANY=1");
    EXPECT_EQ(linhas[4], "LANGUAGE=1");
    // With them the library opens a connection of its own as the same user.
    EXPECT_EQ(QString::fromUtf8(Chama<const char *(*)()>("VexTeste_SegundaConexao")()), "HOST_E2E");
    // The session the library borrows compiles none of its statements.
    EXPECT_EQ(vex::test::ValorNaSessao(*sessao, "SHOW jit"), "off");

    const struct {
        const char *rotulo;
        std::vector<LibraryRow> linhas;
        int idioma;
    } casos[] = {
        {"Spanish", {{"LANGUAGE", "2"}}, 2},
        {"English after other rows", {{"USER NAME", "X"}, {"LANGUAGE", "3"}}, 3},
        {"missing", {{"USER NAME", "X"}}, 1},
        {"not a number", {{"LANGUAGE", "espanhol"}}, 1},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        sessao->WriteLibraryRows(caso.linhas);
        plugin.DBSync(sessao->Handle());
        EXPECT_EQ(Idioma(), caso.idioma);
    }
}

// Day number of a moment of the local clock (days since 30/12/1899, time as a fraction).
double DiaDe(const QDate &data, int hora)
{
    return QDate(1899, 12, 30).daysTo(data) + hora / 24.0;
}

// A modal screen is shown up to exactly 0.125 day of difference between the clocks and refused
// with the warning one second beyond, either way; the form is gone after each call.
TEST_F(VexmatTesteE2E, ModalScreenChecksTheServersClock)
{
    auto &admin = SuiteDatabase::Get().Admin();
    admin.Exec("CREATE SCHEMA IF NOT EXISTS relogio_host;"
               "GRANT USAGE ON SCHEMA relogio_host TO orbeq_user;"
               "CREATE OR REPLACE FUNCTION relogio_host.sysdate() RETURNS oracle.date "
               "LANGUAGE sql AS $$ SELECT CAST('2026-03-10 12:00:00' AS oracle.date) $$;");
    vex::test::ValorNaSessao(*sessao, "SELECT set_config('search_path', "
                                      "'relogio_host, oracle, pg_catalog, public', false)");
    plugin.DBSync(sessao->Handle());
    const double servidor = DiaDe(QDate(2026, 3, 10), 12);
    const double segundo = 1.0 / 86400;
    const QString aviso = "aviso|Data/hora do servidor é muito diferente do computador local.";
    const struct {
        const char *rotulo;
        double local;
        QString mostrado;
    } casos[] = {
        {"local exactly 0.125 day ahead", servidor + 0.125, "modal|TF_TelaTeste"},
        {"local exactly 0.125 day behind", servidor - 0.125, "modal|TF_TelaTeste"},
        {"server 0.125 day and a second behind", servidor + 0.125 + segundo, aviso},
        {"server 0.125 day and a second ahead", servidor - 0.125 - segundo, aviso},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        RelogioLocal(caso.local);
        plugin.ShowScreen("Ex_F_Teste", true);
        EXPECT_EQ(Dialogos(), caso.mostrado);
        EXPECT_EQ(TelasVivas(), 0);
    }
}

// Without waiting, the screen is shown with no clock check and stays; a second call shows the
// same window. LibExit frees it, and after unloading no window of the library is left.
TEST_F(VexmatTesteE2E, NonModalScreenSkipsTheCheckAndLibExitFreesIt)
{
    plugin.DBSync(sessao->Handle());
    RelogioLocal(DiaDe(QDate(2001, 1, 1), 0));
    plugin.ShowScreen("Ex_F_Teste", false);
    plugin.ShowScreen("Ex_F_Teste", false);
    EXPECT_EQ(Dialogos(), "");
    EXPECT_EQ(TelasVisiveis(), 1);
    EXPECT_EQ(TelasVivas(), 1);

    plugin.LibExit();
    EXPECT_EQ(TelasVivas(), 0);
    plugin.Unload();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    EXPECT_EQ(vex::test::ValorNaSessao(*sessao, "SELECT 1"), "1");
}

// The buyer's road on the demo data, through the shipped library: demo process 14, whose
// winners are determined, is closed into orders, sent to approval (the one supplier whose payment
// data is missing gets its Pix key on the way), approved by the approver, and its orders are
// e-mailed to the suppliers.
class RoteiroDemo : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(vex::test::CarregaDemo(), ""); }
    void TearDown() override { vex::test::DescarregaSemJanelas(plugin); }

    static std::string Valor(const std::string &sql)
    {
        return SuiteDatabase::Get().Admin().Value(sql);
    }

    // The list's grid, and the row of a process in it (-1 when it is not listed).
    static QTableView *Grade(QWidget *lista)
    {
        QWidget *grade = lista->findChild<QWidget *>("DTVMaintable");
        return grade ? grade->findChild<QTableView *>() : nullptr;
    }
    static bool VaiParaProcesso(QWidget *lista, const QString &numero)
    {
        QTableView *grade = Grade(lista);
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha) {
            if (grade->model()->index(linha, 2).data().toString().section('/', 1) == numero) {
                grade->setCurrentIndex(grade->model()->index(linha, 0));
                return true;
            }
        }
        return false;
    }

    // Runs `clique` with a timer that answers every message Yes and works the windows through
    // `passo`; after half a minute it closes what is left instead of waiting for ever.
    static void Conduz(QStringList &mostradas, const std::function<void()> &passo,
                       const std::function<void()> &clique)
    {
        int voltas = 0;
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, [&] {
            if (++voltas > 1500) {
                // Something holds the screen: everything but the list is closed, so the test
                // ends with what it saw instead of waiting for ever.
                if (vex::test::RespondeMensagem(mostradas))
                    return;
                for (QWidget *janela : QApplication::topLevelWidgets()) {
                    if (janela->isVisible() && janela->objectName() != "F_CotacaoCompra") {
                        mostradas << "left open: " + janela->objectName();
                        janela->close();
                        return;
                    }
                }
                return;
            }
            if (vex::test::RespondeMensagem(mostradas) || vex::test::FechaErro(mostradas))
                return;
            passo();
        });
        espera.start(20);
        clique();
        espera.stop();
    }

    std::unique_ptr<vex::host::HostSession> sessao = vex::test::SessaoHost("COMPRADOR1");
    LibraryPlugin plugin;
};

TEST_F(RoteiroDemo, ProcessClosedReleasedApprovedAndEmailed)
{
    const std::string processo = " FROM orbeq_mat.ordem_compra o WHERE o.numero_processo = 14";
    plugin.Load(vex::test::BibliotecaVexmat());
    sessao->WriteLibraryRows(sessao->LibraryRows());
    plugin.DBSync(sessao->Handle());
    plugin.ShowScreen("Ex_F_CotacaoCompra", false);
    QWidget *lista = vex::test::JanelaVisivel("F_CotacaoCompra");
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(VaiParaProcesso(lista, "14"));

    // "&Fechar Compra", then "&Enviar Aprovação" in the closing form.
    QStringList mostradas;
    bool fechou = false;
    bool pagou = false;
    bool enviou = false;
    int abas = 0;
    Conduz(
        mostradas,
        [&] {
            if (QWidget *pagamento =
                    vex::test::JanelaVisivel("F_CotacaoCompraDetalheFechamentoDadosBancarios")) {
                if (pagou)
                    return;
                pagou = true;
                for (auto *opcao : pagamento->findChildren<QRadioButton *>())
                    if (opcao->text() == "PIX")
                        opcao->click();
                for (auto *opcao : pagamento->findChild<QWidget *>("DBRG_TipoChavePix")
                                       ->findChildren<QRadioButton *>())
                    if (opcao->text() == "E-mail")
                        opcao->click();
                pagamento->findChild<QPlainTextEdit *>("DBM_ChavePix")
                    ->setPlainText("financeiro@protegeepi.example");
                vex::test::ClicaDepois(pagamento->findChild<QToolButton *>("SpB_Gravar"));
                return;
            }
            if (QWidget *fechamento =
                    vex::test::JanelaVisivel("F_CotacaoCompraDetalheFechamento")) {
                if (!enviou) {
                    enviou = true;
                    abas = fechamento->findChild<QTabBar *>("tabOC")->count();
                    vex::test::ClicaDepois(
                        fechamento->findChild<QToolButton *>("btnEnviarParaAprovacao"));
                }
                return;
            }
            QWidget *detalhe = vex::test::JanelaVisivel("F_CotacaoCompraDetalhe");
            if (!detalhe)
                return;
            if (!fechou) {
                fechou = true;
                vex::test::ClicaDepois(detalhe->findChild<QToolButton *>("b_FecharCotacao"));
            } else if (enviou) {
                detalhe->close();
            }
            return;
        },
        [&] { lista->findChild<QToolButton *>("B_Altera")->click(); });
    const std::string todas = mostradas.join('\n').toStdString();
    EXPECT_EQ(abas, 2) << todas;
    EXPECT_TRUE(pagou) << todas;
    EXPECT_EQ(mostradas,
              (QStringList{"Deseja fechar a compra?",
                           "Todas as Ordens de Compra relacionadas a esse processo serão "
                           "enviados para aprovação! Confirma?",
                           QString::fromStdString(
                               "Não foi possível Enviar a Ordem de Compra para Aprovação porque o "
                               "Fornecedor 5 está com a Preferência de Pagamento e Dados "
                               "Bancários incompletos! Por favor preencha essas informações para "
                               "prosseguir!")}));
    // Released: each order's total is its winner's quoted total, and its instalments add up.
    EXPECT_EQ(Valor("SELECT situacao FROM orbeq_mat.processo_compra WHERE numero_processo = 14"),
              "E");
    EXPECT_EQ(
        Valor("SELECT string_agg(o.codigo_fornecedor || ':' || o.valor_total || ':' || "
              "o.workflow || ':' || (SELECT sum(p.valor_parcela) FROM "
              "orbeq_mat.pagamento_compra p WHERE p.numero_processo = 14 AND "
              "p.codigo_fornecedor = o.codigo_fornecedor), ' ' ORDER BY o.codigo_fornecedor)" +
              processo),
        "4:4233.60:1:4233.60 5:705.60:1:705.60");
    EXPECT_EQ(Valor("SELECT forma_lancamento || ':' || tipo_chave || ':' || chave_pix FROM "
                    "orbeq_mat.fornecedor WHERE codigo_fornecedor = 5"),
              "P:02:financeiro@protegeepi.example");

    // The approver's answer, given in the workflow outside this system.
    Valor("SELECT count(orbeq_ger.responde_workflow_teste(o.sequencial_ordem_compra, 'A', "
          "'APROVADOR1'))" +
          processo);
    EXPECT_EQ(Valor("SELECT string_agg(o.aprovado, '')" + processo), "SS");

    // "En&viar O.C.": both orders are e-mailed, and the run says so.
    for (auto *caixa : lista->findChildren<QCheckBox *>())
        if (caixa->objectName().startsWith("ckb"))
            caixa->setChecked(true);
    ASSERT_TRUE(VaiParaProcesso(lista, "14"));
    mostradas.clear();
    bool enviouEmail = false;
    Conduz(
        mostradas,
        [&] {
            QWidget *envio = vex::test::JanelaVisivel("F_CotacaoCompraEnviarOrdemCompra");
            if (!envio)
                return;
            if (!enviouEmail) {
                enviouEmail = true;
                vex::test::ClicaDepois(envio->findChild<QToolButton *>("b_Enviar"));
            } else {
                envio->close();
            }
            return;
        },
        [&] { lista->findChild<QToolButton *>("b_EnviarOrdemCompra")->click(); });
    const QString ordens = QString::fromStdString(
        Valor("SELECT string_agg('Ordem de Compra ' || o.ano_ordem_compra || '/' || "
              "o.numero_ordem_compra, ',' ORDER BY o.numero_ordem_compra)" +
              processo));
    ASSERT_EQ(ordens.split(',').size(), 2);
    EXPECT_EQ(
        mostradas,
        (QStringList{"Deseja enviar o E-Mail para todos os fornecedores selecionados ?",
                     "2 e-mail(s) enfileirado(s) para envio:" + QString(QChar(13)) +
                         ordens.section(',', 0, 0) +
                         " - PAPELARIA CENTRAL: pedidos@papelariacentral.example" + QChar(13) +
                         ordens.section(',', 1, 1) + " - PROTEGE EPI: vendas@protegeepi.example"}));
    EXPECT_EQ(Valor("SELECT string_agg(o.enviada::text, '')" + processo), "11");
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq.notificacao n JOIN orbeq_mat.ordem_compra o ON "
                    "n.chave = o.ano_ordem_compra || '' || o.numero_ordem_compra WHERE "
                    "o.numero_processo = 14"),
              "2");
    lista->close();
}

} // namespace
