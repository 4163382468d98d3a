// The SQL of a query is a list of lines that code edits at its markers; parameter lists are
// name=value lines found without regard to case.
#include "platform/db/string_list.h"

#include <gtest/gtest.h>

using namespace vex::platform;

TEST(StringListTest, EditingAtTheMarkers)
{
    StringList sql;
    int changes = 0;
    sql.OnChange = [&] { ++changes; };
    // CRLF and LF both end a line, and the final newline opens no fifth one.
    sql.SetText("SELECT A FROM T\r\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY A\n");
    EXPECT_EQ(sql.Count(), 4);
    int where = sql.IndexOf("/* clausula where */");
    ASSERT_EQ(where, 1);
    sql.Insert(where + 1, "WHERE A > :minimo");
    int order = sql.IndexOfContaining("Clausula ORDER BY");
    sql.Truncate(order + 1);
    sql.Add("ORDER BY \"A\" DESC");
    EXPECT_EQ(sql.Text(), "SELECT A FROM T\n/* Clausula WHERE */\nWHERE A > :minimo\n"
                          "/* Clausula ORDER BY */\nORDER BY \"A\" DESC\n");
    // SetText, Insert, Truncate and Add notify once each; the Clear and Add inside the update
    // block below add one more between them.
    EXPECT_EQ(changes, 4);
    sql.BeginUpdate();
    sql.Clear();
    sql.Add("SELECT 1");
    sql.EndUpdate();
    EXPECT_EQ(changes, 5);
}

TEST(StringListTest, NameValueLines)
{
    StringList params;
    params.SetText("SERVER NAME=orbeq\nUSER NAME=ana\nLANGUAGE=2\nLANGUAGE=3\nPASSWORD=\n");
    EXPECT_EQ(params.Values("language"), "2"); // the first line wins
    EXPECT_EQ(params.Values("Server Name"), "orbeq");
    EXPECT_EQ(params.Values("PASSWORD"), "");
    EXPECT_EQ(params.Values("MISSING"), "");
    params.SetValue("default company", "7");
    EXPECT_EQ(params.Values("DEFAULT COMPANY"), "7");
    // An empty value removes the whole line, while the PASSWORD= line loaded from text stays and
    // reads as empty.
    params.SetValue("DEFAULT COMPANY", "");
    EXPECT_EQ(params.IndexOfName("DEFAULT COMPANY"), -1);
    EXPECT_EQ(params.Names(0), "SERVER NAME");
    EXPECT_EQ(params.ValueFromIndex(1), "ana");
}
