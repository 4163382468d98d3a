// The shell of the second and third libraries: the host's connection text, the set-up statements
// of the connection, the switch of the company, and what happens out of order.
#include "core_xe/shell/biblioteca_xe.h"

#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/texto_conexao.h"
#include "core_xe/shell/tglobal_library.h"
#include "directorder/vexord_biblioteca.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/format.h"
#include "tests/core_xe/conexao_xe_teste.h"

#include <gtest/gtest.h>

using vex::platform::Database;
using vex::test::SuiteDatabase;
using vex::test::ValorXE;

namespace {

class ConexaoXETest : public vex::test::BibliotecaXETest {
protected:
    static QString Base() { return QString::fromStdString(SuiteDatabase::Get().Name()); }
    static QString Senha() { return QString::fromStdString(vex::test::SenhaDoUsuario("XE_SHELL")); }
};

// Whatever the spelling of the text, the connection is made as its user, works as the
// application role, and its company is the text's "DEFAULT COMPANY" read with the process's
// decimal comma (0 when missing, empty or not a number).
TEST_F(ConexaoXETest, TheConnectionTextInItsSpellings)
{
    const QString base = Base(), senha = Senha();
    const struct {
        const char *rotulo;
        QString texto;
        double empresa;
        QString parametroEmpresa; // the "DEFAULT COMPANY" line kept, "" when left out
    } casos[] = {
        {"upper case, CR LF",
         "SERVER NAME=" + base + "\r\nUSER NAME=XE_SHELL\r\nPASSWORD=" + senha +
             "\r\nDEFAULT COMPANY=2\r\n",
         2, "2"},
        {"lower-case keys, LF",
         "server name=" + base + "\nuser name=XE_SHELL\npassword=" + senha + "\ndefault company=3",
         3, "3"},
        {"CR breaks",
         "SERVER NAME=" + base + "\rUSER NAME=XE_SHELL\rPASSWORD=" + senha + "\rDEFAULT COMPANY=4",
         4, "4"},
        {"duplicate keys: the first line wins",
         "DEFAULT COMPANY=5\r\nUSER NAME=XE_SHELL\r\nSERVER NAME=" + base + "\r\nPASSWORD=" +
             senha + "\r\nUSER NAME=NINGUEM\r\nDEFAULT COMPANY=6\r\nSERVER NAME=nenhuma",
         5, "5"},
        {"other lines ignored",
         "LANGUAGE=2\r\nSERVER NAME=" + base + "\r\nUSER NAME=XE_SHELL\r\nPASSWORD=" + senha +
             "\r\nDEFAULT COMPANY=7\r\nX=Y",
         7, "7"},
        {"company missing", "SERVER NAME=" + base + "\r\nUSER NAME=XE_SHELL\r\nPASSWORD=" + senha,
         0, ""},
        {"company empty",
         "SERVER NAME=" + base + "\r\nUSER NAME=XE_SHELL\r\nPASSWORD=" + senha +
             "\r\nDEFAULT COMPANY=",
         0, ""},
        {"company not a number",
         "SERVER NAME=" + base + "\r\nUSER NAME=XE_SHELL\r\nPASSWORD=" + senha +
             "\r\nDEFAULT COMPANY=abc",
         0, "abc"},
        {"decimal comma",
         "SERVER NAME=" + base + "\r\nUSER NAME=XE_SHELL\r\nPASSWORD=" + senha +
             "\r\nDEFAULT COMPANY=1,5",
         1.5, "1,5"},
        {"decimal point is not a number here",
         "SERVER NAME=" + base + "\r\nUSER NAME=XE_SHELL\r\nPASSWORD=" + senha +
             "\r\nDEFAULT COMPANY=1.5",
         0, "1.5"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        SincronizaConexao(caso.texto.toUtf8().constData());
        EXPECT_EQ(ValorXE("SELECT session_user"), "XE_SHELL");
        EXPECT_EQ(ValorXE("SELECT current_user"), "orbeq_user");
        EXPECT_EQ(ConexaoXE().Value("SELECT pkg_orbeq.get_empresa()").AsFloat(), caso.empresa);
        EXPECT_EQ(Global_Library->DBXConnection->Params.Values("DEFAULT COMPANY"),
                  caso.parametroEmpresa);
        EXPECT_EQ(Global_Library->DBXConnection->Params.IndexOfName("DEFAULT COMPANY") >= 0,
                  !caso.parametroEmpresa.isEmpty());
        // The session's formats were set: day before month.
        EXPECT_EQ(ValorXE("SELECT current_setting('DateStyle')"), "ISO, DMY");
        // The server compiles none of the library's statements.
        EXPECT_EQ(ValorXE("SHOW jit"), "off");
    }
}

// The text's bytes: valid UTF-8 is read as UTF-8, anything else as Latin-1.
TEST(TextoConexao, DecodesUtf8ElseLatin1)
{
    EXPECT_EQ(DecodificaTextoConexao(QByteArray("USER NAME=JOS\xc3\x89")), u"USER NAME=JOSÉ");
    EXPECT_EQ(DecodificaTextoConexao(QByteArray("USER NAME=JOS\xc9")), u"USER NAME=JOSÉ");
    EXPECT_EQ(DecodificaTextoConexao(QByteArray()), QString());
}

// A "SERVER NAME" that looks like connection settings is only a database name: it cannot send
// the connection to another server or database.
TEST_F(ConexaoXETest, AServerNameCannotRedirectTheConnection)
{
    const QString texto =
        "SERVER NAME=host=/tmp dbname=" + Base() + "\r\nUSER NAME=XE_SHELL\r\nPASSWORD=" + Senha();
    try {
        SincronizaConexao(texto.toUtf8().constData());
        FAIL() << "connected";
    } catch (const vex::platform::DatabaseError &erro) {
        EXPECT_TRUE(erro.Message().contains("host=/tmp dbname=")) << erro.Message().toStdString();
    }
    EXPECT_FALSE(Global_Library->DBXConnection->Connected());
}

// A wrong password reaches the caller, and no error shows the password.
TEST_F(ConexaoXETest, AWrongPasswordRaisesWithoutShowingIt)
{
    const QString senhaErrada = QStringLiteral("senha-errada-81723");
    const QString texto =
        "SERVER NAME=" + Base() + "\r\nUSER NAME=XE_SHELL\r\nPASSWORD=" + senhaErrada;
    try {
        SincronizaConexao(texto.toUtf8().constData());
        FAIL() << "connected";
    } catch (const vex::platform::DatabaseError &erro) {
        EXPECT_FALSE(erro.Message().contains(senhaErrada));
        EXPECT_FALSE(erro.Detail().contains(senhaErrada));
        EXPECT_TRUE(erro.Message().contains("XE_SHELL")) << erro.Message().toStdString();
    }
    EXPECT_FALSE(Global_Library->DBXConnection->Connected());
}

// A failing set-up statement raises out of the hand-over and leaves no half-set connection.
TEST_F(ConexaoXETest, AFailingSetUpStatementRaisesAndClosesTheConnection)
{
    // A login user that is not a member of the application role cannot switch it on.
    auto &admin = SuiteDatabase::Get().Admin();
    vex::test::SenhaDoUsuario("XE_SEM_PAPEL");
    admin.Exec("REVOKE orbeq_user FROM \"XE_SEM_PAPEL\"");
    EXPECT_THROW(Conecta("XE_SEM_PAPEL"), vex::platform::DatabaseError);
    EXPECT_FALSE(Global_Library->DBXConnection->Connected());
    admin.Exec("GRANT orbeq_user TO \"XE_SEM_PAPEL\"");
    Conecta("XE_SEM_PAPEL");
    EXPECT_EQ(ValorXE("SELECT current_user"), "orbeq_user");
}

// SetEmpresa passes its argument as it is, 0 included, and later statements see the new company.
TEST_F(ConexaoXETest, SetEmpresaChangesTheCompanyOfLaterStatements)
{
    Conecta("XE_SHELL", "1");
    DefineEmpresa(0);
    EXPECT_EQ(EmpresaAtual(), vex::platform::Variant(0));
    EXPECT_EQ(ValorXE("SELECT pkg_orbeq.get_empresa()"), "0");
    DefineEmpresa(2);
    EXPECT_EQ(EmpresaAtual(), vex::platform::Variant(2));
    // The host's text is not read again.
    EXPECT_EQ(Global_Library->DBXConnection->Params.Values("DEFAULT COMPANY"), "1");
}

// Before the host's text arrives, and after LibExit, the calls raise a clear error instead of
// touching a missing connection.
TEST_F(ConexaoXETest, CallsOutOfOrderRaiseInsteadOfCrashing)
{
    try {
        DefineEmpresa(1);
        FAIL() << "no error";
    } catch (const vex::platform::DatabaseError &erro) {
        EXPECT_TRUE(erro.Message().contains("DBSyncXE")) << erro.Message().toStdString();
    }
    EXPECT_THROW(DataServidor(), vex::platform::DatabaseError);
    FinalizaBiblioteca();
    EXPECT_EQ(Global_Library, nullptr);
    EXPECT_THROW(DefineEmpresa(1), vex::platform::DatabaseError);
    EXPECT_THROW(Conecta("XE_SHELL"), vex::platform::Exception);
    InicializaBiblioteca();
}

// A second hand-over replaces the first connection.
TEST_F(ConexaoXETest, ASecondHandOverReplacesTheConnection)
{
    Conecta("XE_SHELL", "1");
    const QString pid = ValorXE("SELECT pg_backend_pid()");
    Conecta("XE_SHELL_2", "2");
    EXPECT_EQ(ValorXE("SELECT session_user"), "XE_SHELL_2");
    EXPECT_NE(ValorXE("SELECT pg_backend_pid()"), pid);
    EXPECT_EQ(SuiteDatabase::Get().Admin().Value(
                  "SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid.toStdString()),
              "0");
}

} // namespace
