#pragma once
// A table of materials for the search dialogs, and the library's session "Data_Base" of a login
// user, as the host lends it.
#include "platform/db/variant.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

#include <vector>

namespace vex::platform {
class Dataset;
}

class PesquisaFixture : public testing::Test {
protected:
    // codigo numeric(10), nome varchar2(100), data oracle.date; seven rows, one with nulls.
    static void SetUpTestSuite();

    // The codes of the dataset's rows, in their order.
    static std::vector<long long> Codigos(vex::platform::Dataset &dados,
                                          const QString &campo = "CODIGO");
    // The rows of the table now (to check that nothing was changed).
    static std::string ConteudoDaTabela();

    vex::test::SessaoDaBiblioteca sessao{"PESQUISA_TESTE"};
    vex::platform::ScriptedDialogs dialogs;
};

inline constexpr const char *SqlMateriais = "select codigo, nome, data from pesquisa_teste";
