/*
 * Prepares the server and the session for the tests of the form bases. The schema and tables are
 * created once per suite and left in place; each test then starts with empty tables and no rights
 * row for its user, and gathers the errors of the exception handler in erros. Rows are written and
 * read back through the admin connection, so a check sees what reached the server and not what a
 * form still holds in cached updates.
 */
#include "tests/core/bases/bases_fixture.h"

#include "platform/db/field.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QWidget>

namespace vex::test {

void BasesTeste::SetUpTestSuite()
{
    SuiteDatabase::Get().Admin().Exec(R"(
CREATE SCHEMA IF NOT EXISTS teste_bases;
GRANT USAGE ON SCHEMA teste_bases TO orbeq_user;
CREATE TABLE IF NOT EXISTS teste_bases.item (
    codigo numeric(10) PRIMARY KEY,
    descricao varchar2(60) NOT NULL,
    valor numeric(12,2) CHECK (valor >= 0)
);
CREATE TABLE IF NOT EXISTS teste_bases.dependente (
    codigo numeric(10),
    operacao numeric(1)
);
GRANT SELECT, INSERT, UPDATE, DELETE ON teste_bases.item, teste_bases.dependente TO orbeq_user;
)");
}

void BasesTeste::SetUp()
{
    Connection &admin = SuiteDatabase::Get().Admin();
    admin.Exec("TRUNCATE teste_bases.item, teste_bases.dependente");
    // A denial set by an earlier test outlives that test in the table, so it goes before the new
    // session opens.
    admin.Exec(std::string("DELETE FROM orbeq.direito_usuario WHERE username = '") + UsuarioTeste +
               "'");
    sessao = std::make_unique<SessaoDaBiblioteca>(UsuarioTeste);
    vex::platform::Application::Instance().SetOnException(
        [this](QObject *, const std::exception &erro) {
            erros << vex::platform::ExceptionMessage(erro);
        });
}

void BasesTeste::TearDown()
{
    // The handler captures this fixture, so it must be gone before the object is destroyed.
    vex::platform::Application::Instance().ClearOnException();
    sessao.reset();
}

void BasesTeste::NegaDireitos(bool insert, bool update, bool del)
{
    // The upsert lets a test call this again: the second call replaces all three flags.
    // NegaDireitos(false, true, false) stores 0, 1, 0, which denies only the update.
    SuiteDatabase::Get().Admin().Exec(
        std::string("INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, "
                    "no_delete) VALUES ('") +
        UsuarioTeste + "', " + (insert ? "1" : "0") + ", " + (update ? "1" : "0") + ", " +
        (del ? "1" : "0") +
        ") ON CONFLICT (username) DO UPDATE SET no_insert = EXCLUDED.no_insert, "
        "no_update = EXCLUDED.no_update, no_delete = EXCLUDED.no_delete");
}

void BasesTeste::PreparaLinhasEDireitos(bool umaLinha, bool negaInsert, bool negaUpdate,
                                        bool negaDelete)
{
    // Only item is emptied here; rows already in dependente stay.
    SuiteDatabase::Get().Admin().Exec("TRUNCATE teste_bases.item");
    if (umaLinha)
        InsereItem(1, "Anel", "1.00");
    NegaDireitos(negaInsert, negaUpdate, negaDelete);
}

void BasesTeste::InsereItem(int codigo, const std::string &descricao, const std::string &valor)
{
    SuiteDatabase::Get().Admin().Exec("INSERT INTO teste_bases.item VALUES (" +
                                      std::to_string(codigo) + ", '" + descricao + "', " + valor +
                                      ")");
}

std::vector<std::vector<std::string>> BasesTeste::Itens()
{
    return SuiteDatabase::Get().Admin().Rows(
        "SELECT codigo, descricao, valor FROM teste_bases.item ORDER BY codigo");
}

std::vector<std::vector<std::string>> BasesTeste::Dependentes()
{
    return SuiteDatabase::Get().Admin().Rows(
        "SELECT codigo, operacao FROM teste_bases.dependente ORDER BY codigo, operacao");
}

std::vector<int> Codigos(vex::platform::Query &query)
{
    std::vector<int> codigos;
    // Rewinds first, so the caller's position doesn't matter, and leaves the query at its end.
    for (query.First(); !query.Eof(); query.Next())
        codigos.push_back(int(query.FieldByName("CODIGO")->AsInteger()));
    return codigos;
}

void BasesTeste::Ativa(QWidget *janela)
{
    QApplication::setActiveWindow(janela);
    janela->activateWindow();
}

} // namespace vex::test
