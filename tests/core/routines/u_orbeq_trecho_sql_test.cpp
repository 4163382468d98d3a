// Text replacement, switching marked SQL fragments, and queries opened in one call.
#include "core/routines/u_orbeq.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

using vex::platform::Query;

namespace {

TEST(SubstituiTexto, ReplacesLeftToRightWithoutSearchingReplacedText)
{
    const struct {
        const char *rotulo, *texto, *de, *para, *esperado;
    } casos[] = {
        {"one letter by two copies of itself", "aaa", "a", "aa", "aaaaaa"},
        {"every occurrence", "a-b-c", "-", "::", "a::b::c"},
        {"non-overlapping, left to right", "aaaa", "aa", "b", "bb"},
        {"odd run leaves the rest", "aaa", "aa", "b", "ba"},
        {"case counts", "Abc abc", "a", "x", "Abc xbc"},
        {"not found", "abc", "z", "y", "abc"},
        {"removal", "*BDE*LANGUAGE", "*BDE*", "", "LANGUAGE"},
        {"empty pattern leaves the text", "abc", "", "x", "abc"},
        {"empty text", "", "a", "b", ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        EXPECT_EQ(SubstituiTexto(caso.texto, caso.de, caso.para), QString::fromUtf8(caso.esperado));
    }
}

// A query holding SQL, as the screens keep them.
class TrechoSqlTest : public testing::Test {
protected:
    void SetUp() override { query->SQL.SetText(QString::fromUtf8(sqlOriginal)); }
    void TearDown() override { delete query; }

    QString Texto() const { return query->SQL.Text(); }

    static constexpr const char *sqlOriginal =
        "SELECT s FROM generate_series(1, 9) s\n"
        " WHERE 1 = 1\n"
        "/*FILTRO(I)*/ AND s >= :minimo /*FILTRO(F)*/\n"
        "/*HORA(I)*/ AND to_char(now(), 'HH24::MI') <> '99::99' /*HORA(F)*/\n"
        "/*FILTRO(I)*/ AND s <= :maximo /*FILTRO(F)*/\n"
        " ORDER BY s\n";

    vex::test::SessaoDaBiblioteca sessao{"ROTINAS_TRECHO"};
    Query *query = new Query();
};

// Off, a fragment becomes one comment with its colons doubled; on again, the text is exactly the
// one it started from, literal colons included.
TEST_F(TrechoSqlTest, SwitchingOffAndOnAgainGivesBackTheOriginalText)
{
    const QString original = Texto();
    HabilitaTrechoSQL(query, {"FILTRO", "HORA"}, false);
    EXPECT_EQ(Texto(), "SELECT s FROM generate_series(1, 9) s\n"
                       " WHERE 1 = 1\n"
                       "/*FILTRO(R) AND s >= ::minimo FILTRO(R)*/\n"
                       "/*HORA(R) AND to_char(now(), 'HH24::::MI') <> '99::::99' HORA(R)*/\n"
                       "/*FILTRO(R) AND s <= ::maximo FILTRO(R)*/\n"
                       " ORDER BY s\n");
    HabilitaTrechoSQL(query, {"FILTRO", "HORA"}, true);
    EXPECT_EQ(Texto(), original);
}

// Only the named fragments change; a fragment already in the wanted state, or a name without
// markers, changes nothing.
TEST_F(TrechoSqlTest, OnlyTheNamedFragmentsInTheOtherStateChange)
{
    const QString original = Texto();
    HabilitaTrechoSQL(query, {"FILTRO", "OUTRO"}, true);
    EXPECT_EQ(Texto(), original);
    HabilitaTrechoSQL(query, {"HORA"}, false);
    EXPECT_TRUE(Texto().contains("/*HORA(R) AND to_char(now(), 'HH24::::MI')"));
    EXPECT_TRUE(Texto().contains("/*FILTRO(I)*/ AND s >= :minimo /*FILTRO(F)*/"));
    const QString semHora = Texto();
    HabilitaTrechoSQL(query, {"HORA"}, false);
    EXPECT_EQ(Texto(), semHora);
}

// An off fragment holds no parameter and filters nothing; switched on, its parameters are back
// for the caller to set, and they filter once the query is re-opened.
TEST_F(TrechoSqlTest, OffFragmentsHoldNoParametersAndOnFragmentsFilter)
{
    query->SetDatabaseName("Data_Base");
    HabilitaTrechoSQL(query, {"FILTRO"}, false);
    EXPECT_EQ(query->ParamCount(), 0);
    query->Open();
    EXPECT_EQ(query->RecordCount(), 9);

    HabilitaTrechoSQL(query, {"FILTRO"}, true);
    EXPECT_FALSE(query->Active());
    ASSERT_EQ(query->ParamCount(), 2);
    query->ParamByName("minimo").SetAsInteger(3);
    query->ParamByName("maximo").SetAsInteger(5);
    query->Open();
    EXPECT_EQ(query->RecordCount(), 3);
}

// Switching closes the query even when the text does not change, so re-opening reads again with
// the parameters of the moment.
TEST_F(TrechoSqlTest, SwitchingClosesTheQuery)
{
    query->SetDatabaseName("Data_Base");
    query->ParamByName("minimo").SetAsInteger(1);
    query->ParamByName("maximo").SetAsInteger(9);
    query->Open();
    HabilitaTrechoSQL(query, {"FILTRO"}, true);
    EXPECT_FALSE(query->Active());
}

// A start marker without its end marker, or an end marker before the start, is left alone.
TEST(HabilitaTrechoSQL, UnpairedMarkersAreLeftAlone)
{
    const struct {
        const char *rotulo, *texto;
    } casos[] = {
        {"start without end", "SELECT 1 /*X(I)*/ AND a = :a\n"},
        {"end before start", "SELECT 1 /*X(F)*/ AND a = :a /*X(I)*/\n"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        Query *query = new Query();
        query->SQL.SetText(caso.texto);
        HabilitaTrechoSQL(query, {"X"}, false);
        EXPECT_EQ(query->SQL.Text(), QString::fromUtf8(caso.texto));
        delete query;
    }
}

TEST_F(TrechoSqlTest, AbreQueryOpensANewQueryOnTheLibrarysSession)
{
    Query *aberta = nullptr;
    Query *resultado = AbreQuery(aberta, "SELECT s FROM generate_series(1, 4) s");
    ASSERT_NE(aberta, nullptr);
    EXPECT_EQ(resultado, aberta);
    EXPECT_TRUE(aberta->Active());
    EXPECT_EQ(aberta->RecordCount(), 4);
    EXPECT_EQ(aberta->SQL.Count(), 1);
    delete aberta;
}

// A statement that fails leaves no query behind, and the caller gets the server's error.
TEST_F(TrechoSqlTest, AbreQueryThatFailsLeavesNoQuery)
{
    Query *aberta = query;
    EXPECT_THROW(AbreQuery(aberta, "SELECT * FROM tabela_que_nao_existe"),
                 vex::platform::DatabaseError);
    EXPECT_EQ(aberta, nullptr);
}

} // namespace
