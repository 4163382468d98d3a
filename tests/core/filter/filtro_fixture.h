#pragma once
// The filter dialogs' tests: the library's session as TESTE_FILTRO, the test table
// teste_filtro.item with five rows under the lists' limit and one above it, the things an
// injected condition would touch (the table teste_filtro.sentinela, the sequence
// teste_filtro.sq_sentinela, the function public.grava_sentinela() that writes a row, the
// session's company setting, advisory locks), the scripted dialogs, and the errors that reach the
// library's exception handler.
#include "platform/ui/scripted_dialogs.h"
#include "tests/core/routines/sessao_teste.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vex::platform {
class DBComboBox;
class Query;
} // namespace vex::platform

namespace vex::test {

inline constexpr const char *UsuarioFiltro = "TESTE_FILTRO";

class FiltroTeste : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Everything a filter must never change, as one text to compare before and after.
    std::string EstadoBanco();

    std::unique_ptr<SessaoDaBiblioteca> sessao;
    vex::platform::ScriptedDialogs dialogs;
    // Messages of the exceptions that reached the library's exception handler.
    QStringList erros;
};

// The codes of the rows the query shows, in its order.
std::vector<int> Codigos(vex::platform::Query &Query);
// The same codes in ascending order, for filters that say nothing of the order.
std::vector<int> CodigosOrdenados(vex::platform::Query &Query);

// What a user's choice in a pick-only list does.
void Escolhe(vex::platform::DBComboBox *Lista, const QString &Texto);

} // namespace vex::test
