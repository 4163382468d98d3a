// vexhost run as a person runs it: options, the whole calling order, and what it refuses.
#include "tests/host/sessao_host.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <libpq-fe.h>

#include <gtest/gtest.h>

using vex::test::SuiteDatabase;

namespace {

struct Execucao {
    int codigo = -1;
    QString saida; // standard output and error together
};

// Runs vexhost as a login user of the binary's database, with the screen closing itself.
Execucao Vexhost(const std::string &usuario, const QStringList &opcoes)
{
    if (usuario != "postgres")
        SuiteDatabase::Get().EnsureLoginUser(usuario);
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("VEX_HOST_USER", QString::fromStdString(usuario));
    ambiente.insert("PGDATABASE", QString::fromStdString(SuiteDatabase::Get().Name()));
    ambiente.insert("VEX_TESTE_FECHA_TELA", "1");
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(QStringLiteral(VEX_TESTE_VEXHOST), opcoes);
    Execucao execucao;
    if (!processo.waitForFinished(60000)) {
        processo.kill();
        processo.waitForFinished();
        ADD_FAILURE() << "vexhost did not finish";
        return execucao;
    }
    execucao.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -2;
    execucao.saida = QString::fromLocal8Bit(processo.readAll());
    return execucao;
}

// The cluster's login password, which must never appear in anything vexhost prints.
QString SenhaDoUsuario(const std::string &usuario)
{
    auto sessao = vex::test::SessaoHost(usuario);
    return QString::fromUtf8(PQpass(sessao->Handle()));
}

// Parameter rows that still hold a password, in any session.
int SenhasNaTabela(const QString &senha)
{
    return std::stoi(SuiteDatabase::Get().Admin().Value(
        "SELECT count(*) FROM orbeq.orbeq_session WHERE c_value = '" + senha.toStdString() + "'"));
}

// Modal and not: the screen is shown, closed, and vexhost ends cleanly, leaving no password.
TEST(Vexhost, RunsAScreenFromLoadToUnload)
{
    const QString senha = SenhaDoUsuario("HOST_PROGRAMA");
    for (const QStringList &modo : {QStringList{}, QStringList{"--nao-modal"}}) {
        SCOPED_TRACE(modo.join(' ').toStdString());
        const Execucao execucao =
            Vexhost("HOST_PROGRAMA",
                    QStringList{"--biblioteca", vex::test::BibliotecaVexmatTeste(), "--tela",
                                "Ex_F_Teste", "--idioma", "2", "--empresa", "3"} +
                        modo);
        EXPECT_EQ(execucao.codigo, 0) << execucao.saida.toStdString();
        EXPECT_FALSE(execucao.saida.contains(senha));
    }
    EXPECT_EQ(SenhasNaTabela(senha), 0);
}

// A screen the library does not have is refused before any row is written.
TEST(Vexhost, RefusesAScreenTheLibraryLacks)
{
    const Execucao execucao =
        Vexhost("HOST_PROGRAMA",
                {"--biblioteca", vex::test::BibliotecaVexmat(), "--tela", "Ex_F_NaoExiste"});
    EXPECT_EQ(execucao.codigo, 2);
    EXPECT_TRUE(execucao.saida.contains("não tem a tela Ex_F_NaoExiste"))
        << execucao.saida.toStdString();
    EXPECT_EQ(SenhasNaTabela(SenhaDoUsuario("HOST_PROGRAMA")), 0);
}

// A user that sees every session's rows would hand the library other sessions' passwords.
TEST(Vexhost, RefusesAUserThatBypassesTheSessionRows)
{
    const Execucao execucao = Vexhost(
        "postgres", {"--biblioteca", vex::test::BibliotecaVexmatTeste(), "--tela", "Ex_F_Teste"});
    EXPECT_EQ(execucao.codigo, 1);
    EXPECT_TRUE(execucao.saida.contains("enxerga as linhas de todas as sessões"))
        << execucao.saida.toStdString();
}

// The second and third libraries get the connection text and the company: modal and not, the
// screen is shown, closed, and vexhost ends cleanly without printing the password.
TEST(Vexhost, RunsAScreenOfTheSecondAndThirdLibraries)
{
    const QString senha = SenhaDoUsuario("HOST_PROGRAMA");
    for (const QString &biblioteca :
         {vex::test::BibliotecaVexordTeste(), vex::test::BibliotecaVexalcTeste()}) {
        for (const QStringList &modo : {QStringList{}, QStringList{"--nao-modal"}}) {
            SCOPED_TRACE((biblioteca + ' ' + modo.join(' ')).toStdString());
            const Execucao execucao =
                Vexhost("HOST_PROGRAMA", QStringList{"--biblioteca", biblioteca, "--tela",
                                                     "Ex_F_Teste", "--empresa", "3"} +
                                             modo);
            EXPECT_EQ(execucao.codigo, 0) << execucao.saida.toStdString();
            EXPECT_FALSE(execucao.saida.contains(senha));
        }
    }
    EXPECT_EQ(SenhasNaTabela(senha), 0);
}

// The libraries of the build are named by their short names; a library without the screen asked
// for (or without any main screen yet) is refused.
TEST(Vexhost, NamesTheLibrariesOfTheBuild)
{
    for (const char *nome : {"vexord", "VEXALC"}) {
        SCOPED_TRACE(nome);
        const Execucao execucao =
            Vexhost("HOST_PROGRAMA", {"--biblioteca", nome, "--tela", "Ex_F_NaoExiste"});
        EXPECT_EQ(execucao.codigo, 2);
        EXPECT_TRUE(execucao.saida.contains("não tem a tela Ex_F_NaoExiste"))
            << execucao.saida.toStdString();
    }
}

// A library connection that the server refuses reaches vexhost, which prints the reason (never
// the password) and ends with an error.
TEST(Vexhost, ReportsAFailedLibraryConnection)
{
    const QString senha = SenhaDoUsuario("HOST_PROGRAMA_LIMITE");
    // The host's own session takes the user's only connection.
    SuiteDatabase::Get().Admin().Exec("ALTER ROLE \"HOST_PROGRAMA_LIMITE\" CONNECTION LIMIT 1");
    const Execucao execucao =
        Vexhost("HOST_PROGRAMA_LIMITE", {"--biblioteca", vex::test::BibliotecaVexordTeste(),
                                         "--tela", "Ex_F_Teste"});
    SuiteDatabase::Get().Admin().Exec("ALTER ROLE \"HOST_PROGRAMA_LIMITE\" CONNECTION LIMIT -1");
    EXPECT_EQ(execucao.codigo, 1);
    EXPECT_TRUE(execucao.saida.contains("HOST_PROGRAMA_LIMITE")) << execucao.saida.toStdString();
    EXPECT_FALSE(execucao.saida.contains(senha));
}

TEST(Vexhost, RefusesABadOption)
{
    const Execucao execucao = Vexhost("HOST_PROGRAMA", {"--empresa", "abc"});
    EXPECT_EQ(execucao.codigo, 2);
    EXPECT_TRUE(execucao.saida.contains("Empresa inválida: abc")) << execucao.saida.toStdString();
}

} // namespace
