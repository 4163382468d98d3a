// The rewriting of a query's SQL when a grid is sorted by a clicked column title.
#include "core/dialogs/ordenacao_sql.h"

#include <gtest/gtest.h>

namespace {

// The statement keeps its text up to the main condition and the condition itself; the ordering
// becomes the clicked column, ascending.
TEST(OrdenacaoSqlTest, SortsByTheColumnKeepingTheCondition)
{
    struct Caso {
        const char *nome;
        const char *sql;
        const char *esperado;
    };
    const Caso casos[] = {
        {"plain", "select a, b from t\n",
         "select a, b from t\n\n order by \"b\" ASC /* ORDER ASC */"},
        {"condition", "select a, b from t\nwhere a = :p\n",
         "select a, b from t\n\n where a = :p\n order by \"b\" ASC /* ORDER ASC */"},
        {"condition and order", "SELECT a, b FROM t WHERE a = 1 ORDER BY a\n",
         "SELECT a, b FROM t \n where a = 1\n order by \"b\" ASC /* ORDER ASC */"},
        {"order only", "select a, b from t order by a desc\n",
         "select a, b from t \n order by \"b\" ASC /* ORDER ASC */"},
        // A sub-select before the main condition, markers and names holding the words do not
        // move the split.
        {"sub-select",
         "select a, (select max(x) from u where u.k = t.k order by 1 limit 1) b\n"
         "from t where a > 0\n",
         "select a, (select max(x) from u where u.k = t.k order by 1 limit 1) b\nfrom t \n where "
         "a > 0\n order by \"b\" ASC /* ORDER ASC */"},
        {"markers", "select a, b from t\n/* Clausula WHERE */\n/* Clausula ORDER BY */\n",
         "select a, b from t\n/* Clausula WHERE */\n/* Clausula ORDER BY */\n\n order by \"b\" ASC "
         "/* ORDER ASC */"},
        {"names with the words", "select nowhere, order_by b from t where 'order by' <> b\n",
         "select nowhere, order_by b from t \n where 'order by' <> b\n order by \"b\" ASC /* ORDER "
         "ASC */"},
        {"comment at the end", "select a, b from t -- all rows\n",
         "select a, b from t -- all rows\n\n order by \"b\" ASC /* ORDER ASC */"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(SQLReordenado(c.sql, "\"b\"").toStdString(), c.esperado);
    }
}

// A second click on the same column sorts descending, a third ascending again; another column
// starts ascending.
TEST(OrdenacaoSqlTest, RepeatedClicksAlternateTheDirection)
{
    const QString primeiro = SQLReordenado("select a, b from t where a = 1", "\"b\"");
    EXPECT_TRUE(primeiro.endsWith(" order by \"b\" ASC /* ORDER ASC */"));
    const QString segundo = SQLReordenado(primeiro, "\"b\"");
    EXPECT_TRUE(segundo.endsWith(" order by \"b\" DESC /* ORDER DESC */")) << segundo.toStdString();
    EXPECT_TRUE(segundo.contains("where a = 1"));
    const QString terceiro = SQLReordenado(segundo, "\"b\"");
    EXPECT_TRUE(terceiro.endsWith(" order by \"b\" ASC /* ORDER ASC */")) << terceiro.toStdString();
    const QString outro = SQLReordenado(segundo, "\"a\"");
    EXPECT_TRUE(outro.endsWith(" order by \"a\" ASC /* ORDER ASC */")) << outro.toStdString();
    EXPECT_EQ(outro.count("order by"), 1);
}

// A statement already sorted by exactly that column, without a direction, loses its ordering.
TEST(OrdenacaoSqlTest, OrderingByTheSameBareColumnIsDropped)
{
    EXPECT_EQ(SQLReordenado("select a, b from t where a = 1 order by \"b\"\n", "\"b\""),
              "select a, b from t \n where a = 1");
}

TEST(OrdenacaoSqlTest, FindsOnlyTheStatementsOwnWords)
{
    const PartesSQL partes = LocalizaPartesSQL(
        "select x -- where\n, '/* where */' w from t /* order by */ WHERE\ta ORDER\n BY x");
    EXPECT_EQ(partes.Where, 58);
    EXPECT_EQ(partes.OrderBy, 66);
    EXPECT_EQ(partes.FimOrderBy, 75);
    EXPECT_EQ(LocalizaPartesSQL("select \"where\" from t").Where, -1);
    EXPECT_EQ(LocalizaPartesSQL("select a from t /* a /* nested */ where */").Where, -1);
}

} // namespace
