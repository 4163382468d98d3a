#pragma once
// The library's session as the test user TESTE_BASES, the test table teste_bases.item (and
// teste_bases.dependente for rows written in OnCommit) emptied before each test, the user's rights
// in the stand-in rights table, the scripted dialogs, and the errors that reach the library's
// exception handler.
#include "platform/db/query.h"
#include "platform/ui/form.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core/routines/sessao_teste.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace vex::test {

inline constexpr const char *UsuarioTeste = "TESTE_BASES";

// A form freed (its destroy handler run) when the test lets it go.
template <class T> using Formulario = std::unique_ptr<T, void (*)(T *)>;

template <class T> Formulario<T> CriaFormulario()
{
    return Formulario<T>(vex::platform::CreateForm<T>(), [](T *form) { form->Free(); });
}

// The codes of a query's rows, in its order.
std::vector<int> Codigos(vex::platform::Query &query);

class BasesTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Denies the session's rights (true denies), as the rights table of the user says.
    void NegaDireitos(bool insert, bool update, bool del);
    // Empties the test table, leaving one row when asked, and sets the rights.
    void PreparaLinhasEDireitos(bool umaLinha, bool negaInsert, bool negaUpdate, bool negaDelete);
    // A row written directly on the server.
    void InsereItem(int codigo, const std::string &descricao, const std::string &valor);
    // The rows of the test table as the server holds them: codigo, descricao, valor.
    std::vector<std::vector<std::string>> Itens();
    // The rows written by OnCommit hooks: codigo, operacao.
    std::vector<std::vector<std::string>> Dependentes();
    // Makes a window the active one, so that focus moves as it does for a user.
    static void Ativa(QWidget *janela);

    std::unique_ptr<SessaoDaBiblioteca> sessao;
    vex::platform::ScriptedDialogs dialogs;
    // Messages of the exceptions that reached the library's exception handler.
    QStringList erros;
};

} // namespace vex::test
