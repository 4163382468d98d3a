// The second and third libraries loaded through vexhost's loader, as the ERP host drives them:
// DBSyncXE with the connection text, SetEmpresa, a screen export, LibExit, unloading and loading
// again; and one process holding the first library beside them.
#include "host/host_error.h"
#include "host/library_plugin.h"
#include "tests/host/sessao_host.h"

#include <QApplication>
#include <QDate>
#include <QProcess>
#include <QSet>
#include <QTableView>
#include <QThread>

#include <libpq-fe.h>

#include <gtest/gtest.h>

using vex::host::LibraryPlugin;
using vex::test::SuiteDatabase;
using vex::test::TextoConexaoXE;

namespace {

// Day number of a moment of the local clock (days since 30/12/1899, time as a fraction).
double DiaDe(const QDate &data, int hora, int minuto = 0)
{
    return QDate(1899, 12, 30).daysTo(data) + hora / 24.0 + minuto / 1440.0;
}

// A library of the test builds, loaded for a test and unloaded after it, with hooks.
class BibliotecaXE {
public:
    explicit BibliotecaXE(const QString &caminho) : caminho_(caminho)
    {
        plugin.Load(caminho);
        Chama<void (*)()>("VexTeste_GravaDialogos")();
    }
    ~BibliotecaXE()
    {
        if (plugin.Loaded()) {
            plugin.LibExit();
            plugin.Unload();
        }
    }

    template <class F> F Chama(const char *nome)
    {
        auto funcao = reinterpret_cast<F>(plugin.Symbol(nome));
        if (!funcao)
            throw std::runtime_error(std::string("missing hook ") + nome);
        return funcao;
    }
    QString Valor(const char *sql)
    {
        return QString::fromUtf8(Chama<const char *(*)(const char *)>("VexTeste_Valor")(sql));
    }
    QString Dialogos()
    {
        return QString::fromUtf8(Chama<const char *(*)()>("VexTeste_Dialogos")());
    }
    int TelasVivas() { return Chama<int (*)()>("VexTeste_TelasVivas")(); }
    int TelasVisiveis() { return Chama<int (*)()>("VexTeste_TelasVisiveis")(); }
    int VezesMostrada() { return Chama<int (*)()>("VexTeste_VezesMostrada")(); }
    void RelogioLocal(double dias) { Chama<void (*)(double)>("VexTeste_DefineRelogioLocal")(dias); }

    LibraryPlugin plugin;

private:
    QString caminho_;
};

// Each shipped library exports exactly its entry points: DBSyncXE, SetEmpresa and LibExit, and
// its screen once that screen is built.
TEST(XEExports, OnlyTheEntryPointsLeaveTheLibraries)
{
    const struct {
        QString biblioteca;
        QString tela;
    } casos[] = {{vex::test::BibliotecaVexord(), "Ex_F_OrdemCompraDireta"},
                 {vex::test::BibliotecaVexalc(), "Ex_F_Alcadas_Compra"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.biblioteca.toStdString());
        const QSet<QString> exportados = vex::test::Exportacoes(caso.biblioteca);
        for (const char *nome : {"DBSyncXE", "SetEmpresa", "LibExit"})
            EXPECT_TRUE(exportados.contains(nome)) << nome;
        for (const QString &nome : exportados) {
            EXPECT_TRUE(nome == "DBSyncXE" || nome == "SetEmpresa" || nome == "LibExit" ||
                        nome == caso.tela)
                << nome.toStdString();
        }
    }
}

// The shipped libraries connect with the host's text as the login user working as the
// application role, switch companies, and unload and load again cleanly; a failed hand-over
// reaches the host as an error without the password.
TEST(XEE2E, ShippedLibrariesConnectSwitchCompaniesAndReload)
{
    const QByteArray texto = TextoConexaoXE("HOST_XE", 3);
    for (const QString &caminho : {vex::test::BibliotecaVexord(), vex::test::BibliotecaVexalc()}) {
        SCOPED_TRACE(caminho.toStdString());
        for (int carga = 0; carga < 2; ++carga) {
            LibraryPlugin plugin;
            plugin.Load(caminho);
            EXPECT_EQ(plugin.LibraryKind(), LibraryPlugin::Kind::ConnectionText);
            // Out of order: the host is told, nothing crashes.
            EXPECT_THROW(plugin.SetEmpresa(1), vex::host::HostError);
            plugin.DBSyncXE(texto);
            const std::string quem = SuiteDatabase::Get().Admin().Value(
                "SELECT string_agg(usename || '/' || state, ',') FROM pg_stat_activity "
                "WHERE usename = 'HOST_XE' AND datname = current_database()");
            EXPECT_EQ(quem.substr(0, 8), "HOST_XE/");
            plugin.SetEmpresa(2);
            plugin.LibExit();
            plugin.Unload();
            EXPECT_FALSE(vex::test::BibliotecaCarregada(caminho));
        }
    }
    // The library's connections are gone with it.
    for (int espera = 0; espera < 50; ++espera) {
        if (SuiteDatabase::Get().Admin().Value("SELECT count(*) FROM pg_stat_activity "
                                               "WHERE usename = 'HOST_XE'") == "0")
            break;
        QThread::msleep(100);
    }
    EXPECT_EQ(SuiteDatabase::Get().Admin().Value(
                  "SELECT count(*) FROM pg_stat_activity WHERE usename = 'HOST_XE'"),
              "0");

    const std::string senha = std::string(texto).substr(std::string(texto).find("PASSWORD=") + 9);
    LibraryPlugin plugin;
    plugin.Load(vex::test::BibliotecaVexord());
    QByteArray errado = texto;
    errado.replace("PASSWORD=", "PASSWORD=x");
    try {
        plugin.DBSyncXE(errado);
        FAIL() << "connected";
    } catch (const vex::host::HostError &erro) {
        EXPECT_TRUE(QString::fromUtf8(erro.what()).contains("HOST_XE")) << erro.what();
        EXPECT_EQ(std::string(erro.what()).find(senha.substr(0, senha.find('\r'))),
                  std::string::npos);
    }
}

// The real third library opens its rule-set screen through its export; LibExit frees it.
TEST(XEE2E, ShippedVexalcOpensTheRuleSetScreen)
{
    LibraryPlugin plugin;
    plugin.Load(vex::test::BibliotecaVexalc());
    plugin.DBSyncXE(TextoConexaoXE("HOST_XE"));
    plugin.SetEmpresa(1);
    plugin.ShowScreen("Ex_F_Alcadas_Compra", false);
    int telas = 0;
    for (QWidget *janela : QApplication::topLevelWidgets())
        telas += janela->isVisible() && janela->windowTitle() == "Alçadas de Compras Suprimentos";
    EXPECT_EQ(telas, 1);
    plugin.LibExit();
    plugin.Unload();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

class XETesteE2E : public testing::TestWithParam<QString> {
protected:
    static void SetUpTestSuite()
    {
        // The server's clock of the connections of one login user stands at a fixed moment.
        auto &admin = SuiteDatabase::Get().Admin();
        SuiteDatabase::Get().EnsureLoginUser("HOST_XE_RELOGIO");
        admin.Exec("CREATE SCHEMA IF NOT EXISTS relogio_xe;"
                   "GRANT USAGE ON SCHEMA relogio_xe TO orbeq_user;"
                   "CREATE OR REPLACE FUNCTION relogio_xe.sysdate() RETURNS oracle.date "
                   "LANGUAGE sql AS $$ SELECT CAST('2026-03-10 12:00:00' AS oracle.date) $$;"
                   "ALTER ROLE \"HOST_XE_RELOGIO\" IN DATABASE \"" +
                   SuiteDatabase::Get().Name() +
                   "\" SET search_path = relogio_xe, oracle, pg_catalog, public");
    }

    BibliotecaXE biblioteca{GetParam()};
};

// The connection of the test build: its user, role and company.
TEST_P(XETesteE2E, DBSyncXEConnectsAsTheUserWithTheRoleAndCompany)
{
    EXPECT_TRUE(biblioteca.Valor("SELECT 1").startsWith("erro: "));
    biblioteca.plugin.DBSyncXE(TextoConexaoXE("HOST_XE", 3));
    EXPECT_EQ(biblioteca.Valor("SELECT session_user"), "HOST_XE");
    EXPECT_EQ(biblioteca.Valor("SELECT current_user"), "orbeq_user");
    EXPECT_EQ(biblioteca.Valor("SELECT pkg_orbeq.get_empresa()"), "3");
    biblioteca.plugin.SetEmpresa(0);
    EXPECT_EQ(biblioteca.Valor("SELECT pkg_orbeq.get_empresa()"), "0");
    biblioteca.plugin.SetEmpresa(2);
    EXPECT_EQ(biblioteca.Valor("SELECT pkg_orbeq.get_empresa()"), "2");
}

// A modal screen is shown up to exactly three hours of difference between the clocks and refused
// with the warning one minute beyond, either way; the form is gone after each call.
TEST_P(XETesteE2E, ModalScreenChecksTheServersClock)
{
    biblioteca.plugin.DBSyncXE(TextoConexaoXE("HOST_XE_RELOGIO"));
    ASSERT_EQ(biblioteca.Valor("SELECT CAST(sysdate() AS text)"), "2026-03-10 12:00:00");
    const QDate dia(2026, 3, 10);
    const QString aviso = "aviso|Data/hora do servidor é muito diferente do computador local.";
    const struct {
        const char *rotulo;
        double local;
        QString mostrado;
    } casos[] = {
        {"server 2 h 59 min ahead", DiaDe(dia, 9, 1), "modal|TF_TelaTesteXE"},
        {"server exactly 3 h ahead", DiaDe(dia, 9), "modal|TF_TelaTesteXE"},
        {"server exactly 3 h behind", DiaDe(dia, 15), "modal|TF_TelaTesteXE"},
        {"server 3 h 1 min ahead", DiaDe(dia, 8, 59), aviso},
        {"server 3 h 1 min behind", DiaDe(dia, 15, 1), aviso},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        biblioteca.RelogioLocal(caso.local);
        biblioteca.plugin.ShowScreen("Ex_F_Teste", true);
        EXPECT_EQ(biblioteca.Dialogos(), caso.mostrado);
        EXPECT_EQ(biblioteca.TelasVivas(), 0);
    }
}

// Without waiting there is no clock check and the screen stays; calling the export again brings
// it to the front instead of making a second one. LibExit frees it, and the library unloads and
// loads again.
TEST_P(XETesteE2E, NonModalScreenSkipsTheCheckAndIsBroughtToTheFront)
{
    EXPECT_THROW(biblioteca.plugin.ShowScreen("Ex_F_Teste", false), vex::host::HostError);
    EXPECT_EQ(biblioteca.TelasVivas(), 0);
    biblioteca.plugin.DBSyncXE(TextoConexaoXE("HOST_XE_RELOGIO"));
    biblioteca.RelogioLocal(DiaDe(QDate(2001, 1, 1), 0));
    biblioteca.plugin.ShowScreen("Ex_F_Teste", false);
    biblioteca.plugin.ShowScreen("Ex_F_Teste", false);
    EXPECT_EQ(biblioteca.Dialogos(), "");
    EXPECT_EQ(biblioteca.TelasVivas(), 1);
    EXPECT_EQ(biblioteca.TelasVisiveis(), 1);
    EXPECT_EQ(biblioteca.VezesMostrada(), 1);

    biblioteca.plugin.LibExit();
    EXPECT_EQ(biblioteca.TelasVivas(), 0);
    biblioteca.plugin.Unload();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    EXPECT_FALSE(vex::test::BibliotecaCarregada(GetParam()));

    BibliotecaXE outra(GetParam());
    outra.plugin.DBSyncXE(TextoConexaoXE("HOST_XE"));
    outra.plugin.ShowScreen("Ex_F_Teste", false);
    EXPECT_EQ(outra.TelasVisiveis(), 1);
}

INSTANTIATE_TEST_SUITE_P(Bibliotecas, XETesteE2E,
                         testing::Values(vex::test::BibliotecaVexordTeste(),
                                         vex::test::BibliotecaVexalcTeste()),
                         [](const auto &info) { return info.index == 0 ? "vexord" : "vexalc"; });

// The shipped libvexord.so opens "Compra Direta" and lists company 1's direct orders of the
// last 30 days, newest first.
TEST(XEOrdemCompraDireta, TheShippedLibraryOpensTheListOfTheCompanysOrders)
{
    auto &admin = SuiteDatabase::Get().Admin();
    SuiteDatabase::Get().EnsureLoginUser("HOST_ORDEM");
    admin.Exec(R"(
INSERT INTO orbeq_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$')
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES
    (1, 'METALURGICA UM', 1), (2, 'METALURGICA DOIS', 1) ON CONFLICT DO NOTHING;
INSERT INTO orbeq.empresa_usuario (username, codigo_empresa) VALUES ('HOST_ORDEM', 0)
    ON CONFLICT DO NOTHING;
INSERT INTO orbeq_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (10, 'ACOS DO SUL')
    ON CONFLICT DO NOTHING;
DELETE FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra BETWEEN 7001 AND 7003;
INSERT INTO orbeq_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, sequencial_ordem_compra,
    numero_ordem, codigo_empresa, codigo_fornecedor, codigo_indice, data_emissao, direta, origem)
VALUES (2026, 7001, 7001, '2026/7001', 1, 10, 1, trunc(sysdate()) - 2, 1, 'C'),
       (2026, 7002, 7002, '2026/7002', 2, 10, 1, trunc(sysdate()) - 2, 1, 'C'),
       (2026, 7003, 7003, '2026/7003', 1, 10, 1, trunc(sysdate()) - 1, 1, 'C');
)");
    LibraryPlugin plugin;
    plugin.Load(vex::test::BibliotecaVexord());
    plugin.DBSyncXE(TextoConexaoXE("HOST_ORDEM", 1));
    plugin.ShowScreen("Ex_F_OrdemCompraDireta", false);
    QWidget *lista = nullptr;
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (janela->objectName() == "F_OrdemCompraDireta" && janela->isVisible())
            lista = janela;
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->windowTitle(), "Compra Direta");
    auto *grade = lista->findChild<QTableView *>();
    ASSERT_NE(grade, nullptr);
    QAbstractItemModel *linhas = grade->model();
    ASSERT_EQ(linhas->rowCount(), 2);
    QStringList documentos;
    for (int coluna = 0; coluna < linhas->columnCount(); ++coluna)
        if (linhas->headerData(coluna, Qt::Horizontal).toString() == "Documento")
            for (int linha = 0; linha < linhas->rowCount(); ++linha)
                documentos << linhas->data(linhas->index(linha, coluna)).toString();
    EXPECT_EQ(documentos.join(","), "2026/7003,2026/7001");
    plugin.LibExit();
    // What the library's forms left for later goes while its code is still there.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QStringList restantes;
    for (QWidget *janela : QApplication::topLevelWidgets())
        restantes << QString::fromLatin1(janela->metaObject()->className()) + ":" + janela->objectName();
    EXPECT_TRUE(restantes.isEmpty()) << restantes.join(",").toStdString();
    plugin.Unload();
    admin.Exec("DELETE FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra BETWEEN 7001 AND 7003");
}

// One process holding the first and the second library: each keeps its application object, its
// exception handler and its connection.
TEST(XEComVexmat, TheLibrariesKeepTheirOwnObjectsApart)
{
    auto sessao = vex::test::SessaoHost("HOST_VEXMAT");
    LibraryPlugin vexmat;
    vexmat.Load(vex::test::BibliotecaVexmatTeste());
    EXPECT_EQ(vexmat.LibraryKind(), LibraryPlugin::Kind::Session);
    sessao->WriteLibraryRows(sessao->LibraryRows());
    vexmat.DBSync(sessao->Handle());

    BibliotecaXE vexord(vex::test::BibliotecaVexordTeste());
    vexord.plugin.DBSyncXE(TextoConexaoXE("HOST_XE"));

    auto vexmatTemTratador =
        reinterpret_cast<int (*)()>(vexmat.Symbol("VexTeste_TemTratadorDeErros"));
    ASSERT_NE(vexmatTemTratador, nullptr);
    EXPECT_EQ(vexmatTemTratador(), 1);
    EXPECT_EQ(vexord.Chama<int (*)()>("VexTeste_TemTratadorDeErros")(), 0);
    // An error in a handler of the second library reaches its own standard error dialog.
    vexord.Chama<void (*)()>("VexTeste_ErroEmHandler")();
    EXPECT_EQ(vexord.Dialogos(), "erro|falha no handler");
    // Each has its own connection.
    EXPECT_EQ(vexord.Chama<int (*)()>("VexTeste_VeSessaoDaOutraBiblioteca")(), 0);
    EXPECT_EQ(vexord.Valor("SELECT session_user"), "HOST_XE");
    EXPECT_EQ(vex::test::ValorNaSessao(*sessao, "SELECT session_user"), "HOST_VEXMAT");

    // Shutting the second library down leaves the first one working.
    vexord.plugin.LibExit();
    vexord.plugin.Unload();
    EXPECT_EQ(vexmatTemTratador(), 1);
    auto vexmatTelas = reinterpret_cast<int (*)()>(vexmat.Symbol("VexTeste_TelasVivas"));
    vexmat.ShowScreen("Ex_F_Teste", false);
    EXPECT_EQ(vexmatTelas(), 1);
    vexmat.LibExit();
    vexmat.Unload();
}

} // namespace
