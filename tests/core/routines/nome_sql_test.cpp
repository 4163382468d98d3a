#include "core/routines/nome_sql.h"

#include "platform/db/errors.h"

#include <gtest/gtest.h>

namespace {

struct CasoNome {
    const char *texto;
    bool nome;  // accepted as one name
    bool lista; // accepted as a list of names
};

// Only plain names may be pasted into a statement; anything that could change what the statement
// does is refused.
TEST(NomeSql, AcceptsOnlyPlainNames)
{
    const CasoNome casos[] = {
        {"RAZAO_SOCIAL", true, true},
        {"orbeq_fis.empresa", true, true},
        {"ORBEQ_MAT.Familia", true, true},
        {"_x1", true, true},
        {" NOME ", true, true},
        {"CODIGO, DESCRICAO", false, true},
        {"sequencial_linha,descricao", false, true},
        {"", false, false},
        {"1ABC", false, false},
        {"A..B", false, false},
        {"ORBEQ.", false, false},
        {".X", false, false},
        {"CODIGO,", false, false},
        {"NOME FROM X; DROP TABLE Y", false, false},
        {"NOME--", false, false},
        {"NVL(X,0)", false, false},
        {"\"NOME\"", false, false},
        {"NOME'", false, false},
        {"*", false, false},
        {"ação", false, false},
        {"A B", false, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(EhNomeSql(QString::fromUtf8(caso.texto)), caso.nome);
        EXPECT_EQ(EhListaNomesSql(QString::fromUtf8(caso.texto)), caso.lista);
    }
}

// The error names the argument and shows the text refused, so the programmer sees what to fix.
TEST(NomeSql, RefusalNamesTheArgumentAndTheText)
{
    try {
        ExigeNomeSql("EMPRESA WHERE 1=1", "Tabela");
        FAIL() << "an unsafe name was accepted";
    } catch (const vex::platform::Exception &erro) {
        EXPECT_TRUE(erro.Message().contains("Tabela"));
        EXPECT_TRUE(erro.Message().contains("EMPRESA WHERE 1=1"));
    }
    EXPECT_NO_THROW(ExigeListaNomesSql("CODIGO, DESCRICAO", "Campo"));
    EXPECT_THROW(ExigeListaNomesSql("CODIGO, (SELECT 1)", "Campo"), vex::platform::Exception);
}

} // namespace
