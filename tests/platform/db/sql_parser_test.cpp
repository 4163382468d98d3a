// Parameters of the datasets' SQL: ":name" and ":1" are parameters, "::" is a literal colon,
// and nothing inside a string, a quoted name or a comment is a parameter.
#include "platform/db/sql_parser.h"

#include <gtest/gtest.h>

#include <random>

using namespace vex::platform;

TEST(SqlParserTest, MarkersTable)
{
    struct Row {
        const char *label, *sql, *server;
        std::vector<QString> names;
    } rows[] = {
        {"named", "select * from t where a = :codigo", "select * from t where a = $1", {"codigo"}},
        {"numbered", "WHERE X = :1 AND (Y)", "WHERE X = $1 AND (Y)", {"1"}},
        {"repeated, any case", "a = :P or b = :p", "a = $1 or b = $1", {"P"}},
        {"order of first use", ":b, :a, :b", "$1, $2, $1", {"b", "a"}},
        {"literal colon", "to_char(d, 'hh24::mi') || x::y", "to_char(d, 'hh24::mi') || x:y", {}},
        {"colon in string",
         "where s = ':nao' and t = :sim",
         "where s = ':nao' and t = $1",
         {"sim"}},
        {"doubled quote", "'it''s :nao' || :sim", "'it''s :nao' || $1", {"sim"}},
        {"quoted name", "select \"a:b\" from t", "select \"a:b\" from t", {}},
        {"line comment", "-- :nao\nselect :sim", "-- :nao\nselect $1", {"sim"}},
        {"block comment",
         "/* Clausula WHERE :nao */ :sim",
         "/* Clausula WHERE :nao */ $1",
         {"sim"}},
        {"nested comment", "/* a /* :x */ :y */ :z", "/* a /* :x */ :y */ $1", {"z"}},
        {"switched-off fragment", "/*F(R) and a = ::p F(R)*/", "/*F(R) and a = ::p F(R)*/", {}},
        {"dollar quote", "do $$ begin x := :a; end $$", "do $$ begin x := :a; end $$", {}},
        {"tagged dollar quote", "$f$ :a $f$ :b", "$f$ :a $f$ $1", {"b"}},
        {"escape string", "E'\\' :nao' || :sim", "E'\\' :nao' || $1", {"sim"}},
        {"assignment is not a parameter", "x := 1", "x := 1", {}},
        {"names with underscore and digits", ":OLD_VALOR_2", "$1", {"OLD_VALOR_2"}},
        {"unterminated string", "'abc :x", "'abc :x", {}},
    };
    for (const Row &r : rows) {
        ParsedSql p = ParseSql(QString::fromUtf8(r.sql));
        EXPECT_EQ(p.text, QString::fromUtf8(r.server)) << r.label;
        EXPECT_EQ(p.names, r.names) << r.label;
    }
}

// Random SQL-like text built from pieces whose parameters are known: the parser never crashes,
// finds exactly the parameters written outside quotes and comments, and never one inside them.
TEST(SqlParserTest, RandomTextFindsOnlyRealParameters)
{
    std::mt19937 rng(20240305);
    struct Piece {
        const char *text;
        const char *param; // the parameter it holds, or nullptr
    };
    const Piece pieces[] = {
        {"select ", nullptr},
        {"a.x, ", nullptr},
        {":alfa", "alfa"},
        {" :beta ", "beta"},
        {"'lit :gama'", nullptr},
        {"'it''s :delta'", nullptr},
        {"\"col:eps\"", nullptr},
        {"-- :zeta\n", nullptr},
        {"/* :eta */", nullptr},
        {"/* a /* :teta */ */", nullptr},
        {"x::numeric ", nullptr},
        {" = ", nullptr},
        {"$$ :iota $$", nullptr},
        {"$q$ ' :kapa $q$", nullptr},
        {" :1 ", "1"},
        {"\n", nullptr},
        {"(", nullptr},
        {") ", nullptr},
        {"E'\\' :lambda'", nullptr},
        {":=", nullptr},
        {"::", nullptr},
    };
    const int count = int(std::size(pieces));
    for (int iteration = 0; iteration < 3000; ++iteration) {
        QString sql;
        std::vector<QString> expected;
        int length = int(rng() % 12);
        for (int i = 0; i < length; ++i) {
            const Piece &p = pieces[rng() % count];
            // A name must not run into the next piece.
            if (!sql.isEmpty() && (sql.back().isLetterOrNumber() || sql.back() == u'_'))
                sql += u' ';
            // A literal colon pair followed by a name would read as a colon and a parameter.
            if (sql.endsWith(u':') && !sql.endsWith(QStringLiteral("::")))
                sql += u' ';
            sql += QString::fromUtf8(p.text);
            if (p.param && std::find(expected.begin(), expected.end(), p.param) == expected.end())
                expected.push_back(QString::fromUtf8(p.param));
        }
        ParsedSql parsed = ParseSql(sql);
        EXPECT_EQ(parsed.names, expected) << sql.toStdString();
        for (const QString &name : parsed.names)
            EXPECT_TRUE(name == u"alfa" || name == u"beta" || name == u"1") << sql.toStdString();
    }
    // Arbitrary bytes never crash the parser.
    for (int iteration = 0; iteration < 3000; ++iteration) {
        QString noise;
        int length = int(rng() % 40);
        const char alphabet[] = "':\"-/*$aE\\ \n1_";
        for (int i = 0; i < length; ++i)
            noise += QChar(alphabet[rng() % (sizeof alphabet - 1)]);
        ParsedSql parsed = ParseSql(noise);
        EXPECT_EQ(parsed.occurrences.size() >= parsed.names.size(), true);
    }
}
