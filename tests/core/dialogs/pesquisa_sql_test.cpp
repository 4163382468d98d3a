// The SQL pieces of the search dialogs: case conversion of the typed text, the comparison with
// its value as a parameter, the column expression of each case mode, and the rewriting of the
// condition and ordering sections.
#include "core/dialogs/pesquisa_sql.h"
#include "platform/db/errors.h"
#include "platform/db/string_list.h"

#include <gtest/gtest.h>

using vex::platform::StringList;

namespace {

// Only the letters a to z change case: accented letters stay as typed, as the stored values
// of the desktop toolkit were compared.
TEST(PesquisaSqlTest, CaseConversionTouchesOnlyPlainLetters)
{
    EXPECT_EQ(MaiusculasAZ("ação"), "AçãO");
    EXPECT_EQ(MinusculasAZ("AÇÃO Ação"), "aÇÃo ação");
    EXPECT_EQ(MaiusculasAZ("d'água 50%"), "D'áGUA 50%");
    EXPECT_EQ(ValorNoModo("Ação", ModoComparacao::Maiusculas), "AçãO");
    EXPECT_EQ(ValorNoModo("Ação", ModoComparacao::Minusculas), "ação");
    EXPECT_EQ(ValorNoModo("Ação", ModoComparacao::Identico), "Ação");
}

// Every operator compares with the parameter, never with the typed text: the text only ever
// becomes the parameter's value, trimmed and with the wildcards the operator asks for.
TEST(PesquisaSqlTest, PredicateBindsTheValueForEveryOperator)
{
    struct Caso {
        const char *operador;
        const char *valor;
        const char *texto;
        const char *parametro;
    };
    const Caso casos[] = {
        {"Contendo", "  abc ", "LIKE :VALOR_PESQUISA ", "%abc%"},
        {"Iniciado", "abc", "LIKE :VALOR_PESQUISA ", "abc%"},
        {"Finalizado", "abc", "LIKE :VALOR_PESQUISA ", "%abc"},
        {"Contendo", "", "LIKE :VALOR_PESQUISA ", "%%"},
        {"=", " 10 ", "= :VALOR_PESQUISA ", "10"},
        {"<", "10", "< :VALOR_PESQUISA ", "10"},
        {"<=", "10", "<= :VALOR_PESQUISA ", "10"},
        {">", "10", "> :VALOR_PESQUISA ", "10"},
        {">=", "10", ">= :VALOR_PESQUISA ", "10"},
        {"<>", "10", "<> :VALOR_PESQUISA ", "10"},
        {"Contendo", "' or 1=1 --", "LIKE :VALOR_PESQUISA ", "%' or 1=1 --%"},
        {"=", "x'); delete from t; --", "= :VALOR_PESQUISA ", "x'); delete from t; --"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.operador) + " [" + c.valor + "]");
        const TPredicado p = MontaPredicado(c.operador, c.valor);
        EXPECT_EQ(p.Texto, c.texto);
        EXPECT_EQ(p.Valor, c.parametro);
    }
}

// The operator is written into the SQL, so anything but the listed operators is refused.
TEST(PesquisaSqlTest, UnknownOperatorIsRefused)
{
    EXPECT_THROW(MontaPredicado("= 1 or 1 =", "x"), vex::platform::Exception);
    EXPECT_THROW(MontaPredicado("contendo", "x"), vex::platform::Exception);
    EXPECT_THROW(MontaPredicado("", "x"), vex::platform::Exception);
}

// Text columns are compared as they are; other columns through their text wherever a text is
// expected (case modes and LIKE), and as themselves for the comparison operators of "Idêntico",
// where the server reads the value as the column's type.
TEST(PesquisaSqlTest, ColumnExpressionOfEachMode)
{
    struct Caso {
        const char *nome;
        bool texto;
        ModoComparacao modo;
        bool like;
        const char *esperado;
    };
    const Caso casos[] = {
        {"maiusculas texto", true, ModoComparacao::Maiusculas, true, R"(Upper("nome"))"},
        {"minusculas texto", true, ModoComparacao::Minusculas, false, R"(Lower("nome"))"},
        {"identico texto", true, ModoComparacao::Identico, true, R"("nome")"},
        {"maiusculas numero", false, ModoComparacao::Maiusculas, false,
         R"(Upper(CAST("nome" AS text)))"},
        {"minusculas numero", false, ModoComparacao::Minusculas, true,
         R"(Lower(CAST("nome" AS text)))"},
        {"identico numero like", false, ModoComparacao::Identico, true, R"(CAST("nome" AS text))"},
        {"identico numero igual", false, ModoComparacao::Identico, false, R"("nome")"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ExpressaoColuna(R"("nome")", c.texto, c.modo, c.like), c.esperado);
    }
}

StringList Pesquisa()
{
    StringList sql;
    sql.SetText("SELECT * FROM (\nselect a from t\n) pesquisa\n/* Clausula WHERE */\n"
                "/* Clausula ORDER BY */");
    return sql;
}

// A new search replaces the last condition and keeps the ordering; a title click replaces the
// ordering and keeps the condition.
TEST(PesquisaSqlTest, SearchAndTitleClickKeepEachOthersSection)
{
    StringList sql = Pesquisa();
    TrocaCondicao(sql, "Upper(\"a\") LIKE :VALOR_PESQUISA ");
    EXPECT_EQ(
        sql.Lines(),
        (QStringList{"SELECT * FROM (", "select a from t", ") pesquisa", "/* Clausula WHERE */",
                     "WHERE Upper(\"a\") LIKE :VALOR_PESQUISA ", "/* Clausula ORDER BY */"}));

    TrocaOrdenacao(sql, "\"a\"");
    TrocaCondicao(sql, "\"a\" = :VALOR_PESQUISA ");
    EXPECT_EQ(sql.Lines(), (QStringList{"SELECT * FROM (", "select a from t", ") pesquisa",
                                        "/* Clausula WHERE */", "WHERE \"a\" = :VALOR_PESQUISA ",
                                        "/* Clausula ORDER BY */", "ORDER BY \"a\""}));

    TrocaOrdenacao(sql, "\"b\"");
    EXPECT_EQ(sql.Lines(), (QStringList{"SELECT * FROM (", "select a from t", ") pesquisa",
                                        "/* Clausula WHERE */", "WHERE \"a\" = :VALOR_PESQUISA ",
                                        "/* Clausula ORDER BY */", "ORDER BY \"b\""}));
}

// An initial ordering line after the marker is replaced by the first title click as well.
TEST(PesquisaSqlTest, TitleClickReplacesTheInitialOrdering)
{
    StringList sql = Pesquisa();
    sql.Add("ORDER BY \"x\"");
    TrocaOrdenacao(sql, "\"a\"");
    EXPECT_EQ(sql.Count(), 6);
    EXPECT_EQ(sql[4], "/* Clausula ORDER BY */");
    EXPECT_EQ(sql[5], "ORDER BY \"a\"");
}

} // namespace
