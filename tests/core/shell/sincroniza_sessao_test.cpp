// The hand-over of the host's session (DBSync): parameters, language, and the host's connection.
#include "core/shell/vexmat_biblioteca.h"

#include "core/dialogs/tf_erro.h"
#include "core/shell/tdatamodule_library.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/lang_dispatcher.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core/routines/sessao_teste.h"

#include <QScopeGuard>

#include <libpq-fe.h>

#include <gtest/gtest.h>

using vex::test::SuiteDatabase;

namespace {

class SincronizaSessaoTest : public testing::Test {
protected:
    void SetUp() override { InicializaBiblioteca(); }
    void TearDown() override { FinalizaBiblioteca(); }

    // Leaves a parameter row for the library, as the host does.
    void Linha(const std::string &nome, int ordem, const char *valor)
    {
        conexao->Exec("INSERT INTO orbeq.orbeq_session (name, n_value, c_value) VALUES ('*BDE*" +
                      nome + "', " + std::to_string(ordem) + ", " +
                      (valor ? "'" + std::string(valor) + "'" : std::string("NULL")) + ")");
    }

    int Idioma() const { return DataModule_Library->siLangDispatcher_Main->ActiveLanguage(); }
    QStringList Parametros() const { return DataModule_Library->Database1->Params.Lines(); }

    std::unique_ptr<vex::test::Connection> conexao = vex::test::ConexaoDeUsuario("SHELL_DBSYNC");
};

// The rows become the session's parameter lines in their order, the session stays the host's,
// and the rows are gone from the table.
TEST_F(SincronizaSessaoTest, AdoptsTheHostsSessionAndTakesItsParameters)
{
    Linha("SERVER NAME", 1, nullptr);
    Linha("USER NAME", 2, "SHELL_DBSYNC");
    Linha("PASSWORD", 3, "segredo");
    Linha("DEFAULT COMPANY", 4, "7");
    Linha("LANGUAGE", 6, "3");
    Linha("LANGUAGE", 5, "2");
    const std::string chave = vex::test::ChaveDaSessao(*conexao);

    SincronizaSessao(conexao->get());

    auto *database = DataModule_Library->Database1;
    EXPECT_TRUE(database->Adopted());
    EXPECT_EQ(database->Handle(), conexao->get());
    EXPECT_EQ(Parametros(),
              (QStringList{"SERVER NAME=", "USER NAME=SHELL_DBSYNC", "PASSWORD=segredo",
                           "DEFAULT COMPANY=7", "LANGUAGE=2", "LANGUAGE=3"}));
    EXPECT_EQ(database->Params.Values("SERVER NAME"), "");
    EXPECT_EQ(Idioma(), 2);
    EXPECT_EQ(SuiteDatabase::Get().Admin().Value(
                  "SELECT count(*) FROM orbeq.orbeq_session WHERE sessao = '" + chave + "'"),
              "0");
    // Queries of the library run on the host's session.
    vex::platform::Query query;
    query.SetDatabaseName("Data_Base");
    query.SQL.SetText("SELECT session_user AS usuario");
    query.Open();
    EXPECT_EQ(query.FieldByName("USUARIO")->AsString(), "SHELL_DBSYNC");
}

// "LANGUAGE" becomes the active language; missing or not a whole number gives Portuguese, and a
// number outside 1 to 3 is passed on as it is.
TEST_F(SincronizaSessaoTest, LanguageComesFromTheLanguageParameter)
{
    const struct {
        const char *rotulo;
        const char *valor; // nullptr: no LANGUAGE row
        int idioma;
    } casos[] = {
        {"Spanish", "2", 2},     {"English", "3", 3},      {"Portuguese", "1", 1},
        {"missing", nullptr, 1}, {"empty", "", 1},         {"not a number", "abc", 1},
        {"decimal", "2,5", 1},   {"out of range", "7", 7}, {"Null", "NULL", 1},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(2);
        if (caso.valor && std::string(caso.valor) == "NULL")
            Linha("LANGUAGE", 1, nullptr);
        else if (caso.valor)
            Linha("LANGUAGE", 1, caso.valor);
        SincronizaSessao(conexao->get());
        EXPECT_EQ(Idioma(), caso.idioma);
    }
}

// Without rows the parameter list becomes empty and the language Portuguese; a second hand-over
// finds only the rows written since the first, and closes the session's open datasets.
TEST_F(SincronizaSessaoTest, EachHandOverTakesOnlyTheNewRows)
{
    Linha("LANGUAGE", 1, "2");
    Linha("PASSWORD", 2, "segredo");
    SincronizaSessao(conexao->get());
    EXPECT_EQ(Parametros().size(), 2);

    vex::platform::Query aberta;
    aberta.SetDatabaseName("Data_Base");
    aberta.SQL.SetText("SELECT 1 AS um");
    aberta.Open();

    SincronizaSessao(conexao->get());
    EXPECT_TRUE(Parametros().isEmpty());
    EXPECT_EQ(Idioma(), 1);
    EXPECT_FALSE(aberta.Active());
}

// Another session's rows are neither read nor deleted.
TEST_F(SincronizaSessaoTest, OtherSessionsRowsAreLeftAlone)
{
    auto outra = vex::test::ConexaoDeUsuario("SHELL_DBSYNC2");
    outra->Exec("INSERT INTO orbeq.orbeq_session (name, n_value, c_value) "
                "VALUES ('*BDE*PASSWORD', 1, 'da outra'), ('*BDE*LANGUAGE', 2, '3')");
    Linha("LANGUAGE", 1, "2");
    SincronizaSessao(conexao->get());
    EXPECT_EQ(Parametros(), QStringList{"LANGUAGE=2"});
    EXPECT_EQ(Idioma(), 2);
    EXPECT_EQ(outra->Value("SELECT count(*) FROM orbeq.orbeq_session"), "2");
}

// A failure ends the call with the error: the session stays attached with its previous parameter
// list and language.
TEST_F(SincronizaSessaoTest, AFailureKeepsThePreviousParametersAndLanguage)
{
    Linha("LANGUAGE", 1, "3");
    SincronizaSessao(conexao->get());
    ASSERT_EQ(Idioma(), 3);

    auto &admin = SuiteDatabase::Get().Admin();
    admin.Exec("REVOKE DELETE ON orbeq.orbeq_session FROM orbeq_user");
    const auto restaura =
        qScopeGuard([&] { admin.Exec("GRANT DELETE ON orbeq.orbeq_session TO orbeq_user"); });
    Linha("LANGUAGE", 1, "2");
    EXPECT_THROW(SincronizaSessao(conexao->get()), vex::platform::DatabaseError);
    EXPECT_EQ(Parametros(), QStringList{"LANGUAGE=3"});
    EXPECT_EQ(Idioma(), 3);
    EXPECT_EQ(DataModule_Library->Database1->Handle(), conexao->get());
}

// From the hand-over on, an error escaping a handler of the library is shown by the error form.
TEST_F(SincronizaSessaoTest, InstallsTheErrorFormAsTheExceptionHandler)
{
    auto &app = vex::platform::Application::Instance();
    EXPECT_FALSE(app.HasExceptionHandler());
    SincronizaSessao(conexao->get());
    ASSERT_TRUE(app.HasExceptionHandler());
    vex::platform::ScriptedDialogs dialogos;
    dialogos.ExpectModal<TF_Erro>([](TF_Erro &form) { form.SetModalResult(vex::platform::mrOk); });
    app.Guard(nullptr, [] { throw vex::platform::Exception("Falha de teste do manipulador"); });
    dialogos.Verify();
    EXPECT_EQ(F_Erro->sMensagemTecnica, "Falha de teste do manipulador");
}

// The library never closes the host's connection, not even when it unloads.
TEST_F(SincronizaSessaoTest, TheHostsConnectionOutlivesTheLibrary)
{
    SincronizaSessao(conexao->get());
    FinalizaBiblioteca();
    EXPECT_EQ(PQstatus(conexao->get()), CONNECTION_OK);
    EXPECT_EQ(conexao->Value("SELECT 1"), "1");
    InicializaBiblioteca();
}

} // namespace
