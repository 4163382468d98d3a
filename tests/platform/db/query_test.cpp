// Queries: typed values in and out, fields, navigation, searching, filters, bookmarks, the SQL
// as a list of lines and master–detail links.
#include "tests/platform/db/db_fixture.h"

#include "platform/db/buffer_pool.h"

#include <functional>

using namespace vex::platform;
using vex::test::DbTest;

// The four rows written in SetUp are shared by most tests here, which state their expectations as
// ids 1 to 4, counts and positions, so adding a row or changing a value means following it through
// the tables below.
class QueryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->Exec(R"(CREATE TABLE dbt.item (
            id integer PRIMARY KEY, nome varchar2(40), preco numeric(12,2), fator float8,
            criado oracle.date, ts timestamp, dia pg_catalog.date, grande bigint, ativo boolean, foto bytea,
            obs text))");
        // Row 1 fills every column, row 2 mixes values with nulls, row 3 is null except for its
        // name and an empty obs, and row 4 brings a large price, a negative factor and a date at
        // midnight. 9007199254740993 is 2^53 + 1, which a double cannot hold. Being a raw string,
        // the text hands the backslash of the bytea literal to the server untouched.
        db->Exec(R"(INSERT INTO dbt.item VALUES
            (1, 'Parafuso', 1234.56, 0.5, '2024-03-05 14:07:09', '2024-03-05 14:07:09.25',
             '2024-03-05', 9007199254740993, true, '\x00ff10', 'primeiro'),
            (2, 'porca', 0.10, 1.25, '1999-12-31 23:59:59', NULL, NULL, -1, false, NULL, NULL),
            (3, 'Arruela Lisa', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, ''),
            (4, 'Parafuso Sextavado', 99999999.99, -3, '2000-01-01 00:00:00', NULL, NULL, 0, NULL,
             NULL, NULL))");
    }
};

// Values arrive with their column's type, as the screens expect them; both transfer forms
// (binary for known types, text when a column of another type is present) read the same.
TEST_F(QueryTest, ColumnTypesAndValues)
{
    // The interval column of the second pass is there to bring the text form about; every
    // expectation in the body holds for both passes, so none may depend on how the values
    // travelled.
    for (const char *extra : {"", ", interval '1 day' AS outro"}) {
        Query &q = NewQuery(QString("SELECT * %1 FROM dbt.item ORDER BY id").arg(extra));
        q.Open();
        ASSERT_EQ(q.RecordCount(), 4) << extra;
        EXPECT_EQ(q.FieldByName("id")->DataType(), FieldType::Integer);
        EXPECT_EQ(q.FieldByName("NOME")->DataType(), FieldType::String);
        // The size is the length declared for the column, varchar2(40), not that of the longest
        // value read.
        EXPECT_EQ(q.FieldByName("NOME")->Size(), 40);
        EXPECT_EQ(q.FieldByName("PRECO")->DataType(), FieldType::FMTBcd);
        EXPECT_EQ(q.FieldByName("PRECO")->Scale(), 2);
        EXPECT_EQ(q.FieldByName("CRIADO")->DataType(), FieldType::DateTime);
        EXPECT_EQ(q.FieldByName("DIA")->DataType(), FieldType::Date);
        EXPECT_EQ(q.FieldByName("GRANDE")->DataType(), FieldType::Largeint);
        EXPECT_EQ(q.FieldByName("ATIVO")->DataType(), FieldType::Boolean);
        EXPECT_EQ(q.FieldByName("FOTO")->DataType(), FieldType::Blob);
        // The names are given in capitals although the table was created with small letters.
        EXPECT_EQ(q.FieldNames().first(), "ID");

        EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Parafuso");
        EXPECT_EQ(q.FieldByName("PRECO")->AsDecimal(), Decimal::Parse("1234.56"));
        // The type is checked besides the value, since a price that had become a double on the way
        // could still compare equal after conversion.
        EXPECT_EQ(q.FieldByName("PRECO")->Value().GetType(), Variant::Type::Decimal);
        EXPECT_DOUBLE_EQ(q.FieldByName("FATOR")->AsFloat(), 0.5);
        // oracle.date carries a time of day, so the column is a DateTime, while pg_catalog.date
        // gives a plain Date.
        EXPECT_EQ(q.FieldByName("CRIADO")->AsDateTime(),
                  DateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9));
        // The fraction .25 of a second is 250 milliseconds.
        EXPECT_EQ(q.FieldByName("TS")->AsDateTime().Decode().millisecond, 250);
        EXPECT_EQ(q.FieldByName("DIA")->AsDateTime(), DateTime::EncodeDate(2024, 3, 5));
        // A path through a double would give 9007199254740992, one less.
        EXPECT_EQ(q.FieldByName("GRANDE")->AsInteger(), 9007199254740993LL);
        EXPECT_TRUE(q.FieldByName("ATIVO")->AsBoolean());
        // The length is passed because the first byte is zero and would otherwise end the literal
        // as an empty string.
        EXPECT_EQ(q.FieldByName("FOTO")->AsBlob(), QByteArray("\x00\xff\x10", 3));
        EXPECT_EQ(q.FieldByName("OBS")->AsString(), "primeiro");
        q.Next();
        // The stored 0.10 is shown without its trailing zero and with the process's decimal comma.
        EXPECT_EQ(q.FieldByName("PRECO")->AsString(), "0,1");
        EXPECT_EQ(q.FieldByName("CRIADO")->AsString(), "31/12/1999 23:59:59");
        EXPECT_TRUE(q.FieldByName("TS")->IsNull());
        EXPECT_FALSE(q.FieldByName("ATIVO")->AsBoolean());
        q.Next();
        EXPECT_TRUE(q.FieldByName("PRECO")->IsNull());
        // A null number reads as zero through AsFloat, so only IsNull tells it from a stored zero.
        EXPECT_EQ(q.FieldByName("PRECO")->AsFloat(), 0.0);
        EXPECT_EQ(q.FieldByName("OBS")->AsString(), "");
        q.Next();
        EXPECT_EQ(q.FieldByName("CRIADO")->AsDateTime(), DateTime::EncodeDate(2000, 1, 1));
        EXPECT_DOUBLE_EQ(q.FieldByName("FATOR")->AsFloat(), -3);
    }
}

// Sums, quotients and very long numbers must come through without passing by binary floating
// point, where 0.1 + 0.2 gives 0.30000000000000004.
TEST_F(QueryTest, NumericValuesStayExact)
{
    Query &q = NewQuery("SELECT CAST(:a AS numeric) + CAST(:b AS numeric) AS soma, "
                        "CAST(1 AS numeric) / 3 AS terco, CAST(:c AS numeric(40,2)) AS enorme");
    q.ParamByName("a").SetValue(Decimal::Parse("0.1"));
    // This one is bound from a double on purpose: it must reach the server as 0.2, not as the
    // longer binary expansion, for the sum to equal 0.3.
    q.ParamByName("b").SetValue(0.2);
    q.ParamByName("c").SetValue(Decimal::Parse("12345678901234567890123456789012345678"));
    q.Open();
    EXPECT_EQ(q.FieldByName("SOMA")->AsDecimal(), Decimal::Parse("0.3"));
    // The twenty decimals are the server's choice for 1 / 3, and all of them are kept.
    EXPECT_EQ(q.FieldByName("TERCO")->AsDecimal().ToString(), "0.33333333333333333333");
    // 38 digits are held exactly; the two zero decimals of the column do not fit besides them.
    EXPECT_EQ(q.FieldByName("ENORME")->AsDecimal(),
              Decimal::Parse("12345678901234567890123456789012345678"));
}

// Values are bound typed, in the server's form: the process's decimal comma never reaches the
// server, a date typed as "dd/mm/yyyy" reads as a date, and an empty text is NULL.
TEST_F(QueryTest, ParametersAreBoundTypedTable)
{
    db->Exec("CREATE TABLE dbt.p (n numeric(12,3), d oracle.date, t varchar2(20), i integer, "
             "b boolean, f float8, x bytea)");
    // One case per row: the value is bound to a column of possibly another type, and the server's
    // own text of what it stored is compared. The numeric column has scale 3, which is why 1.5
    // comes back as 1.500 and 7 as 7.000.
    struct Row {
        const char *label;
        const char *column;
        Variant value;
        const char *server; // the column as text on the server, "NULL" for null
    } rows[] = {
        {"decimal", "n", Decimal::Parse("1234.567"), "1234.567"},
        {"float into numeric", "n", 1.5, "1.500"},
        {"text with the process's comma", "n", "2,25", "2.250"},
        {"integer into numeric", "n", 7, "7.000"},
        {"date-time", "d", DateTime::EncodeDateTime(2024, 12, 31, 23, 5, 0), "2024-12-31 23:05:00"},
        {"text date in dd/mm/yyyy", "d", "31/12/2024", "2024-12-31 00:00:00"},
        {"empty text is null", "t", "", "NULL"},
        {"text", "t", "a:b 'c'", "a:b 'c'"},
        {"integral decimal into integer", "i", Decimal::Parse("12.00"), "12"},
        {"boolean", "b", true, "true"},
        {"integer into boolean", "b", 0, "false"},
        {"float", "f", 0.1, "0.1"},
        {"blob", "x", Variant::Blob(QByteArray("\x01\x00\x02", 3)), "\\x010002"},
        {"null", "i", Variant(), "NULL"},
    };
    for (const Row &r : rows) {
        // Emptied for each case, so that the reading below finds just the row inserted in this
        // pass.
        db->Exec("DELETE FROM dbt.p");
        // The column's name goes into the text itself, as a parameter can stand only for a value.
        Query &q = NewQuery(QString("INSERT INTO dbt.p (%1) VALUES (:v)").arg(r.column));
        q.ParamByName("v").SetValue(r.value);
        q.ExecSQL();
        EXPECT_EQ(q.RowsAffected(), 1) << r.label;
        std::string column = r.column;
        // The cast is done on the server, so the client's own conversions cannot hide a value
        // stored wrongly; COALESCE turns a null into a word that can be compared.
        EXPECT_EQ(Server("SELECT COALESCE(CAST(" + column + " AS text), 'NULL') FROM dbt.p"),
                  r.server)
            << r.label;
    }
}

// The server tells each parameter's type, so integer and floating values reach routines whose
// arguments are integer or numeric, and a parameter the statement cannot type still binds.
TEST_F(QueryTest, ParametersFitTheRoutineArguments)
{
    // PostgreSQL does not convert a bigint to integer or a float8 to numeric by itself to match a
    // function's argument, so a parameter declared with the client's type would find neither of
    // these routines.
    db->Exec("CREATE FUNCTION dbt.dobro(v integer) RETURNS integer LANGUAGE sql AS 'SELECT v * 2'");
    db->Exec(
        "CREATE FUNCTION dbt.metade(v numeric) RETURNS numeric LANGUAGE sql AS 'SELECT v / 2'");
    // The first two parameters get their type from the routines; :livre and :nulo stand where the
    // statement says nothing about theirs.
    Query &q = NewQuery("SELECT dbt.dobro(:i) AS d, dbt.metade(:f) AS m, :livre AS l, "
                        "CASE WHEN :nulo IS NULL THEN 'vazio' END AS n");
    q.ParamByName("i").SetAsInteger(21);
    q.ParamByName("f").SetAsFloat(5.0);
    q.ParamByName("livre").SetAsString("texto");
    q.ParamByName("nulo").Clear();
    q.Open();
    EXPECT_EQ(q.FieldByName("D")->AsInteger(), 42);
    EXPECT_EQ(q.FieldByName("M")->AsDecimal(), Decimal::Parse("2.5"));
    EXPECT_EQ(q.FieldByName("L")->AsString(), "texto");
    EXPECT_EQ(q.FieldByName("N")->AsString(), "vazio");
    // Inside a transaction, a statement whose parameter type must be guessed leaves it usable.
    db->StartTransaction();
    // PostgreSQL cannot tell the type of :x from IS NULL alone, and an error raised while finding
    // out would abort the whole transaction.
    Query &inside = NewQuery("SELECT :x IS NULL AS vazio");
    inside.ParamByName("x").SetAsInteger(1);
    inside.Open();
    EXPECT_FALSE(inside.FieldByName("VAZIO")->AsBoolean());
    // In an aborted transaction this insert would be refused, so its success and the count after
    // the commit show that the transaction stayed usable.
    db->Exec("INSERT INTO dbt.item (id) VALUES (10)");
    db->Commit();
    EXPECT_EQ(Server("SELECT count(*) FROM dbt.item WHERE id = 10"), "1");
}

// Two columns of one name: the name finds the first field, however it is spelt.
TEST_F(QueryTest, FieldsOfOneNameFoundAsTheFirst)
{
    // In capitals the four columns have two names, X, X, XY and XY. Field numbers start at 0, so X
    // must give field 0 and XY field 2, even when the spelling asked for is exactly that of the
    // later column.
    Query &q = NewQuery("SELECT 1 AS x, 2 AS \"X\", 3 AS \"Xy\", 4 AS \"xY\"");
    q.Open();
    ASSERT_EQ(q.FieldCount(), 4);
    const struct {
        const char *label, *name;
        int field;
    } cases[] = {
        {"as the server wrote the first", "x", 0},
        {"as the second was written", "X", 0},
        {"as the fields are named", "XY", 2},
        {"in mixed case", "xY", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(q.FieldByName(c.name), q.FieldByNumber(c.field)) << c.label;
}

TEST_F(QueryTest, FieldsByNameWithoutRegardToCase)
{
    Query &q =
        NewQuery("SELECT id, nome AS \"Nome\", id AS \"Descrição\" FROM dbt.item WHERE id = 1");
    q.Open();
    // The pointers are compared: both spellings lead to the same Field object, not to two with
    // equal contents.
    EXPECT_EQ(q.FieldByName("nome"), q.FieldByName("NOME"));
    EXPECT_EQ(q.FieldByName("Nome")->FieldName(), "NOME");
    // Letters beyond ASCII, after a plain start, are matched without regard to case too.
    EXPECT_EQ(q.FieldByName("descrição"), q.FieldByName("DESCRIÇÃO"));
    // The capitals given to field names cover accented letters too, so ç and ã become Ç and Ã.
    EXPECT_EQ(q.FieldByName("Descrição")->FieldName(), "DESCRIÇÃO");
    EXPECT_NE(q.FieldByName("DESCRIÇÃO"), q.FieldByName("ID"));
    // FindField answers a missing name with a null pointer, where FieldByName below throws.
    EXPECT_EQ(q.FindField("nada"), nullptr);
    // The object's name starts the message of the missing field, so it is set before the error is
    // provoked.
    q.setObjectName("Q_Item");
    try {
        q.FieldByName("NADA");
        FAIL();
    } catch (const DatasetError &e) {
        EXPECT_EQ(e.Message(), "Q_Item: Field 'NADA' not found");
    }
    // The conversion's message quotes the offending text and the field, without the dataset's
    // name.
    try {
        q.FieldByName("NOME")->AsInteger();
        FAIL();
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.Message(), "'Parafuso' is not a valid integer value for field 'NOME'");
    }
}

// The steps form one walk, each starting where the one before it stopped, so inserting or
// reordering a step changes what the later ones must expect.
TEST_F(QueryTest, NavigationTable)
{
    Query &q = NewQuery("SELECT id FROM dbt.item ORDER BY id");
    q.Open();
    // MoveTo takes an index from 0 and SetRecNo a number from 1, so the same 2 leads to record 3
    // and to record 2. A move past either end stops at the last or first row with Eof or Bof set.
    struct Step {
        const char *label;
        std::function<void()> move;
        int recNo;
        bool bof, eof;
    } steps[] = {
        {"opened", [] {}, 1, true, false},
        {"next", [&] { q.Next(); }, 2, false, false},
        {"last", [&] { q.Last(); }, 4, false, true},
        {"next at the end", [&] { q.Next(); }, 4, false, true},
        {"prior", [&] { q.Prior(); }, 3, false, false},
        {"move by -10", [&] { q.MoveBy(-10); }, 1, true, false},
        {"move to row 2", [&] { q.MoveTo(2); }, 3, false, false},
        {"rec no 2", [&] { q.SetRecNo(2); }, 2, false, false},
        {"first", [&] { q.First(); }, 1, true, false},
    };
    for (const Step &s : steps) {
        s.move();
        EXPECT_EQ(q.RecNo(), s.recNo) << s.label;
        // The ids run from 1 in the order of the rows, so the record number is also the id
        // expected.
        EXPECT_EQ(q.FieldByName("ID")->AsInteger(), s.recNo) << s.label;
        EXPECT_EQ(q.Bof(), s.bof) << s.label;
        EXPECT_EQ(q.Eof(), s.eof) << s.label;
    }
    int seen = 0;
    // Arriving at row 4 with Next does not yet set Eof; only the Next after it does, otherwise
    // this loop would count 3. Last differs, setting Eof as soon as it lands.
    for (q.First(); !q.Eof(); q.Next())
        ++seen;
    EXPECT_EQ(seen, 4);

    // With no rows Bof and Eof hold together, the record number is 0, fields read null instead of
    // throwing, and a further Next changes nothing.
    Query &empty = NewQuery("SELECT id FROM dbt.item WHERE id < 0");
    empty.Open();
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_EQ(empty.RecNo(), 0);
    EXPECT_TRUE(empty.FieldByName("ID")->IsNull());
    empty.Next();
    EXPECT_TRUE(empty.Eof());
}

// A grid reads any row by index without moving the current row.
TEST_F(QueryTest, ValuesOfOtherRowsWithoutScrolling)
{
    Query &q = NewQuery("SELECT id, nome FROM dbt.item ORDER BY id");
    int scrolls = 0;
    q.AfterScroll = [&](Dataset &) { ++scrolls; };
    q.Open();
    // Set back to zero so that a scroll notified by the opening is not charged to the readings
    // below.
    scrolls = 0;
    Field *nome = q.FieldByName("NOME");
    // Row indexes start at 0, so 2 is the row of id 3; an index past the end, such as 9, gives
    // null and no error.
    EXPECT_EQ(q.ValueAt(2, nome).AsString(), "Arruela Lisa");
    EXPECT_EQ(nome->DisplayTextAt(3), "Parafuso Sextavado");
    EXPECT_TRUE(q.ValueAt(9, nome).IsNull());
    QString seen;
    // Inside the callback the field reads from row index 1, as if it were current; afterwards the
    // record number is still 1 and no scroll has been notified.
    q.WithRecord(1, [&] { seen = nome->AsString(); });
    EXPECT_EQ(seen, "porca");
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_EQ(scrolls, 0);
    q.Edit();
    nome->SetAsString("Editado");
    EXPECT_EQ(q.ValueAt(0, nome).AsString(), "Editado"); // the row being typed shows the typing
    q.Cancel();
}

// Each case names the fields, separated by semicolons, the values in the same order, and the id of
// the row that must become current.
TEST_F(QueryTest, LocateTable)
{
    Query &q = NewQuery("SELECT id, nome, preco FROM dbt.item ORDER BY id");
    q.Open();
    struct Row {
        const char *label, *fields;
        std::vector<Variant> values;
        LocateOptions options;
        int found; // the row's id, 0 when not found
    } rows[] = {
        {"by key", "ID", {3}, 0, 3},
        {"number given as text", "id", {"2"}, 0, 2},
        {"case matters by default", "NOME", {"parafuso"}, 0, 0},
        {"case-insensitive", "NOME", {"PORCA"}, loCaseInsensitive, 2},
        {"partial", "NOME", {"Parafuso S"}, loPartialKey, 4},
        {"partial and case-insensitive", "NOME", {"arr"}, loPartialKey | loCaseInsensitive, 3},
        {"two fields", "NOME;PRECO", {"porca", Decimal::Parse("0.1")}, 0, 2},
        {"two fields, one differs", "NOME;PRECO", {"porca", 1}, 0, 0},
        {"null value", "PRECO", {Variant()}, 0, 3},
        {"unconvertible value", "ID", {"abc"}, 0, 0},
    };
    for (const Row &r : rows) {
        // Starting every case on row 1 gives the failed ones a known place: a search that finds
        // nothing must leave the current row there, hence the 1 expected below. A value that
        // cannot be converted, like 'abc' for ID, also counts as not found.
        q.First();
        bool found = q.Locate(r.fields, r.values, r.options);
        EXPECT_EQ(found, r.found != 0) << r.label;
        EXPECT_EQ(q.FieldByName("ID")->AsInteger(), r.found ? r.found : 1) << r.label;
    }
    // Lookup gives back the named field's value for the row found, and null when there is none.
    EXPECT_EQ(q.Lookup("ID", {4}, "NOME").AsString(), "Parafuso Sextavado");
    EXPECT_TRUE(q.Lookup("ID", {40}, "NOME").IsNull());
    // Two fields need two values; a list of another length is refused with an exception rather
    // than reported as not found.
    EXPECT_THROW(q.Locate("ID;NOME", std::vector<Variant>{1}), DatasetError);
}

TEST_F(QueryTest, FiltersTable)
{
    Query &q = NewQuery("SELECT id, nome, preco, criado FROM dbt.item ORDER BY id");
    q.Open();
    // Each case lists the ids left visible. Row 3, whose price and date are null, passes no
    // comparison on those columns. Row 4 was created exactly at 01/01/2000 00:00, so the strict
    // comparison drops it and leaves only row 1.
    struct Row {
        const char *label, *filter;
        std::vector<int> ids;
    } rows[] = {
        {"equal", "ID = 2", {2}},
        {"prefix", "NOME = 'Parafuso*'", {1, 4}},
        {"and", "NOME = 'Parafuso*' and PRECO < 2000", {1}},
        {"or with parentheses", "(ID = 1 or ID = 3) and not ID = 3", {1}},
        {"is null", "PRECO IS NULL", {3}},
        {"is not null", "criado is not null and id >= 2", {2, 4}},
        {"like", "NOME LIKE '%a%'", {1, 2, 3, 4}},
        {"dates", "CRIADO > '01/01/2000'", {1}},
        {"text comparison", "NOME <> 'porca'", {1, 3, 4}},
    };
    // The filter is switched off after each case, so the next one starts again from the whole set
    // of rows.
    for (const Row &r : rows) {
        q.SetFilter(r.filter);
        q.SetFiltered(true);
        std::vector<int> ids;
        for (q.First(); !q.Eof(); q.Next())
            ids.push_back(int(q.FieldByName("ID")->AsInteger()));
        EXPECT_EQ(ids, r.ids) << r.label;
        q.SetFiltered(false);
    }
    // The record count follows the filter: 4 with it off, 1 while only 'porca' passes, 2 with the
    // handler below.
    EXPECT_EQ(q.RecordCount(), 4);
    q.FilterCaseInsensitive = true;
    q.SetFilter("NOME = 'PORCA'");
    q.SetFiltered(true);
    EXPECT_EQ(q.RecordCount(), 1);
    // With the text emptied, only the handler decides; it keeps the even ids, 2 and 4. Switching
    // the filter off and on after assigning the handler has the rows judged anew.
    q.SetFilter({});
    q.OnFilterRecord = [](Dataset &ds) { return ds.FieldByName("ID")->AsInteger() % 2 == 0; };
    q.SetFiltered(false);
    q.SetFiltered(true);
    EXPECT_EQ(q.RecordCount(), 2);
    // A malformed expression is refused by SetFilter itself, before any row is visited.
    EXPECT_THROW(q.SetFilter("ID = = 2"), DatasetError);
}

// Each reading of the rows (an open, a refresh) is counted, and nothing else is: what was found
// in one reading is known to be stale in the next.
TEST_F(QueryTest, ReadingsOfTheRowsAreCounted)
{
    Query &q = NewQuery("SELECT id, nome FROM dbt.item ORDER BY id");
    // The steps run in this order on one query: the refresh needs it open, and the last opening
    // needs the close before it.
    const struct {
        const char *label;
        std::function<void()> step;
        bool counted;
    } cases[] = {
        {"open", [&] { q.Open(); }, true},
        {"moving", [&] { q.Last(); }, false},
        {"editing",
         [&] {
             q.Edit();
             q.FieldByName("NOME")->SetAsString("Outro");
             q.Cancel();
         },
         false},
        {"refresh", [&] { q.Refresh(); }, true},
        {"close", [&] { q.Close(); }, false},
        {"open again", [&] { q.Open(); }, true},
    };
    for (const auto &c : cases) {
        // Only a difference from the earlier number is required, not a step of one, so users of
        // the counter should compare for equality alone.
        const unsigned long long antes = q.OpenGeneration();
        c.step();
        EXPECT_EQ(q.OpenGeneration() != antes, c.counted) << c.label;
    }
}

TEST_F(QueryTest, BookmarksSurviveARefresh)
{
    Query &q = NewQuery("SELECT id, nome FROM dbt.item ORDER BY id");
    q.Open();
    // Index 2 is the row of id 3, the one the bookmark must keep finding.
    q.MoveTo(2);
    Bookmark mark = q.GetBookmark();
    q.First();
    q.GotoBookmark(mark);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 3);
    // After a refresh that adds a row before it, the bookmark finds the same row.
    ServerExec("INSERT INTO dbt.item (id, nome) VALUES (0, 'Zero')");
    // The new row of id 0 sorts first and pushes id 3 from record 3 to record 4, so a bookmark
    // that kept just the position would now land on id 2.
    q.Refresh();
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 3); // the refresh kept the row
    q.First();
    EXPECT_TRUE(q.BookmarkValid(mark));
    q.GotoBookmark(mark);
    EXPECT_EQ(q.RecNo(), 4);
    // A row that is gone cannot be found again.
    ServerExec("DELETE FROM dbt.item WHERE id = 3");
    q.Close();
    // The bookmark is tried across a close and a new opening too; it is invalid because its row
    // was deleted, and the failed jump leaves the first row current.
    q.Open();
    EXPECT_FALSE(q.BookmarkValid(mark));
    EXPECT_THROW(q.GotoBookmark(mark), DatasetError);
    EXPECT_EQ(q.RecNo(), 1);
}

// A refresh whose statement fails leaves the dataset closed, as a failed opening does, and
// tells its controls so: it never stays open over rows it no longer holds. Mended on the server,
// it opens again with every row.
TEST_F(QueryTest, AFailedRefreshClosesTheDataset)
{
    // Each case breaks the statement through the server and then undoes the damage, so the next
    // case starts from the same four rows.
    struct Caso {
        const char *label;
        const char *breaks;
        const char *mends;
    };
    const Caso casos[] = {
        {"the table is gone", "ALTER TABLE dbt.item RENAME TO item_fora",
         "ALTER TABLE dbt.item_fora RENAME TO item"},
        {"a row fails the statement", "INSERT INTO dbt.item (id, nome) VALUES (9, 'Nove')",
         "DELETE FROM dbt.item WHERE id = 9"},
    };
    for (const Caso &c : casos) {
        // The divisor is zero only for id 9, so the statement works until the second case inserts
        // that row, and then fails on the data rather than on a missing table.
        Query &q = NewQuery("SELECT id, nome, 10 / (id - 9) AS d FROM dbt.item ORDER BY id");
        q.Open();
        q.MoveTo(2);
        int closings = 0;
        // Counts the state changes that arrive with the dataset already inactive; one failed
        // refresh must produce exactly one.
        QObject::connect(&q, &Dataset::stateChanged, [&] { closings += q.Active() ? 0 : 1; });
        ServerExec(c.breaks);
        EXPECT_ANY_THROW(q.Refresh()) << c.label;
        EXPECT_FALSE(q.Active()) << c.label;
        EXPECT_EQ(closings, 1) << c.label;
        EXPECT_TRUE(q.IsEmpty()) << c.label;
        EXPECT_EQ(q.RecordCount(), 0) << c.label;
        ServerExec(c.mends);
        q.Open();
        EXPECT_EQ(q.RecordCount(), 4) << c.label;
        // The row current before the failure was id 3, but an opening after it starts on the first
        // row.
        EXPECT_EQ(q.FieldByName("NOME")->AsString(), "Parafuso") << c.label;
        q.Last();
        EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 4) << c.label;
        // Closed while closings is still in scope, because the connected lambda writes to it
        // whenever the dataset closes.
        q.Close();
    }
}

// Controls are not told anything while disabled, and are refreshed once when enabled again.
TEST_F(QueryTest, DisableControlsSilencesTheSignals)
{
    Query &q = NewQuery("SELECT id FROM dbt.item ORDER BY id");
    DataSource source;
    source.SetDataSet(&q);
    struct {
        int n = 0;
        int count() const { return n; }
    } scrolled, layout;
    // Connected before the opening, so its signals are included: one layout change and one scroll
    // are already counted when the controls are disabled.
    QObject::connect(&source, &DataSource::scrolled, [&] { ++scrolled.n; });
    QObject::connect(&source, &DataSource::layoutChanged, [&] { ++layout.n; });
    q.Open();
    EXPECT_EQ(layout.count(), 1);
    q.DisableControls();
    // The loop, the close and the new opening would each notify the controls; while disabled, the
    // totals stay at 1 and 1.
    for (q.First(); !q.Eof(); q.Next()) {
    }
    q.Close();
    q.Open();
    EXPECT_EQ(layout.count(), 1);
    EXPECT_EQ(scrolled.count(), 1);
    // However much happened meanwhile, enabling sends a single layout change and a single scroll,
    // taking both totals to 2.
    q.EnableControls();
    EXPECT_EQ(layout.count(), 2);
    EXPECT_EQ(scrolled.count(), 2);
    q.Next();
    EXPECT_EQ(scrolled.count(), 3);
}

// Changing the SQL closes the query; parameters of the same name keep their values.
TEST_F(QueryTest, SqlLinesEditedAtTheirMarkers)
{
    Query &q = NewQuery("SELECT id FROM dbt.item\n/* Clausula WHERE */\nWHERE id >= :minimo\n"
                        "/* Clausula ORDER BY */\nORDER BY id");
    q.ParamByName("minimo").SetAsInteger(2);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    int where = q.SQL.IndexOf("/* Clausula WHERE */");
    q.SQL.Insert(where + 2, "AND id <= :maximo");
    EXPECT_FALSE(q.Active());
    // The parameters are read again as soon as the text changes, without waiting for an opening,
    // so the new one can be given its value at once.
    EXPECT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.ParamByName("MINIMO").AsInteger(), 2);
    q.ParamByName("maximo").SetAsInteger(3);
    q.SQL.Truncate(q.SQL.IndexOf("/* Clausula ORDER BY */") + 1);
    q.SQL.Add("ORDER BY id DESC");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 3);
    // The names become $1 and $2 in the order they appear, the markers are sent along as SQL
    // comments, and every line ends with a line break, the last included.
    EXPECT_EQ(q.ServerText(), "SELECT id FROM dbt.item\n/* Clausula WHERE */\nWHERE id >= $1\n"
                              "AND id <= $2\n/* Clausula ORDER BY */\nORDER BY id DESC\n");
    EXPECT_THROW(q.ParamByName("nada"), DatasetError);
}

// Open is refused for a statement that returns no rows and leaves the query closed; the same
// object can then run it with ExecSQL, parameter value intact.
TEST_F(QueryTest, OpenNeedsRowsAndExecSqlCountsThem)
{
    Query &q = NewQuery("UPDATE dbt.item SET nome = upper(nome) WHERE id <= :ate");
    q.ParamByName("ate").SetAsInteger(2);
    EXPECT_THROW(q.Open(), DatasetError);
    EXPECT_FALSE(q.Active());
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 2);
    EXPECT_EQ(Server("SELECT nome FROM dbt.item WHERE id = 2"), "PORCA");
    Query &bad = NewQuery("SELECT nada FROM dbt.item");
    try {
        bad.Open();
        FAIL();
    } catch (const DatabaseError &e) {
        // 42703 is PostgreSQL's code for an undefined column; the server's code reaches the caller
        // through the exception.
        EXPECT_EQ(e.SqlState(), "42703");
    }
    EXPECT_FALSE(bad.Active());
}

// A detail query's parameters follow the master's current row; it re-opens when the master
// moves, and waits while the master's row is being edited.
TEST_F(QueryTest, MasterDetailFollowsTheMaster)
{
    db->Exec("CREATE TABLE dbt.parte (item_id integer, nome varchar2(20))");
    // Item 1 has two parts, item 2 has one and item 3 none, so the detail's count tells which
    // master row it follows.
    db->Exec("INSERT INTO dbt.parte VALUES (1, 'a'), (1, 'b'), (2, 'c')");
    Query &master = NewQuery("SELECT id FROM dbt.item ORDER BY id");
    DataSource ds;
    ds.SetDataSet(&master);
    // The link goes by name: :id takes its value from the master's field ID and is never set here.
    Query &detail = NewQuery("SELECT nome FROM dbt.parte WHERE item_id = :id ORDER BY nome");
    detail.SetDataSource(&ds);
    master.Open();
    detail.Open();
    EXPECT_EQ(detail.RecordCount(), 2);
    master.Next();
    EXPECT_EQ(detail.RecordCount(), 1);
    EXPECT_EQ(detail.FieldByName("NOME")->AsString(), "c");
    master.Next();
    EXPECT_TRUE(detail.IsEmpty());
    master.Edit();
    // Item 1 has two parts, so a detail that followed the value being typed would show them; it
    // must stay empty, as for item 3, until the edit is over.
    master.FieldByName("ID")->SetAsInteger(1);
    EXPECT_TRUE(detail.IsEmpty());
    master.Cancel();
    master.First();
    EXPECT_EQ(detail.RecordCount(), 2);
    // Without an open master there is no row to follow, so the detail closes with it.
    master.Close();
    EXPECT_FALSE(detail.Active());
}

// Texts come back as written, whatever their characters (held as Latin-1 when they fit).
TEST_F(QueryTest, TextsKeepEveryCharacter)
{
    // The list covers both sides of the Latin-1 limit: accents fit, while the euro sign and the
    // Japanese text do not. One text joins U+00FF, the last character that fits, to U+0100, the
    // first that does not.
    const QStringList texts = {"Ação de São João",
                               "ASCII only",
                               "Preço 10 €",
                               "日本語",
                               "",
                               QString(QChar(0xFF)) + QChar(0x100),
                               "ç"};
    db->Exec("CREATE TABLE dbt.txt (n integer, t text)");
    for (int i = 0; i < texts.size(); ++i)
        db->Exec("INSERT INTO dbt.txt VALUES (:n, :t)", {i, texts[i]});
    Query &q = NewQuery("SELECT n, t FROM dbt.txt ORDER BY n");
    q.SetCachedUpdates(true);
    q.Open();
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(q.ValueAt(i, q.FieldByName("T")).AsString(), texts[i]) << i;
    q.Edit();
    // The first row's text fits in Latin-1 and its replacement does not, so the posted value must
    // be held in another form than the one it replaces.
    q.FieldByName("T")->SetAsString("Coração ♥");
    q.Post();
    EXPECT_EQ(q.FieldByName("T")->AsString(), "Coração ♥");
}

// An empty text or byte string is a value, not Null, in both transfer forms; Null stays Null.
TEST_F(QueryTest, EmptyValuesAreNotNull)
{
    db->Exec("CREATE TABLE dbt.vazio (n integer, t text, v varchar2(10), b bytea)");
    // The empty values are written as literals because an empty text bound through a query
    // parameter is stored as NULL, as ParametersAreBoundTypedTable shows.
    db->Exec("INSERT INTO dbt.vazio VALUES (1, '', '', ''), (2, NULL, NULL, NULL), "
             "(3, 'x', 'y', '\\x01')");
    for (const char *extra : {"", ", interval '1 day' AS outro"}) {
        SCOPED_TRACE(extra);
        Query &q = NewQuery(QString("SELECT n, t, v, b %1 FROM dbt.vazio ORDER BY n").arg(extra));
        q.Open();
        ASSERT_EQ(q.RecordCount(), 3);
        for (const char *campo : {"T", "V", "B"}) {
            SCOPED_TRACE(campo);
            const Field *f = q.FieldByName(campo);
            // Rows 0, 1 and 2 hold the empty, the null and the filled value in all three columns;
            // IsNull is what separates the first two.
            EXPECT_FALSE(q.ValueAt(0, f).IsNull());
            EXPECT_TRUE(q.ValueAt(1, f).IsNull());
            EXPECT_FALSE(q.ValueAt(2, f).IsNull());
        }
        EXPECT_EQ(q.ValueAt(0, q.FieldByName("T")).AsString(), "");
        EXPECT_EQ(q.ValueAt(2, q.FieldByName("V")).AsString(), "y");
        EXPECT_EQ(q.ValueAt(2, q.FieldByName("B")).AsBlob(), QByteArray("\x01", 1));
    }
}

// The large buffers of a closed query are kept and the next opening takes them, so that it does
// not fault on fresh pages; what is kept stays under the pool's limit.
TEST_F(QueryTest, LargeRowBuffersAreKeptForTheNextOpening)
{
    // The rows are generated by the server, enough of them for the buffers to be large without
    // filling a table.
    Query &q = NewQuery("SELECT g id, 'texto ' || g nome FROM generate_series(1, 60000) g");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 60000);
    // The pool is shared by the whole process and may already hold buffers of earlier queries, so
    // the test compares with this starting figure instead of expecting zero.
    const size_t antes = BufferPool::KeptBytes();
    q.Close();
    const size_t fechada = BufferPool::KeptBytes();
    // 60000 numbers of 8 bytes make 480000 bytes; the comparison is not exact because the buffers
    // of the texts may be kept as well.
    EXPECT_GE(fechada, antes + 60000 * sizeof(int64_t)); // the numbers' buffer at least
    EXPECT_LE(fechada, BufferPool::MaxBytes);
    q.Open();
    // A smaller figure means that the opening took buffers out of the pool instead of asking for
    // new memory.
    EXPECT_LT(BufferPool::KeptBytes(), fechada);
    q.Last();
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), "texto 60000");
}
