// Values as a query reads them from the server: every type, in both transfer forms (binary for
// known types, text when a column of another type is present), through open, refresh and the
// editing steps that put a row's values back.
#include "tests/platform/db/db_fixture.h"

#include <QString>

#include <vector>

using namespace vex::platform;
using vex::test::DbTest;

namespace {

// An extra column of a type read as text makes the whole result arrive as text.
const char *const TransferForms[] = {"", ", interval '1 day' AS outro"};

} // namespace

using ReadValuesTest = DbTest;

// Numerics read back with the digits and the scale the server writes for them, short ones and
// those beyond 16 digits, whole numbers with trailing zero groups and tiny fractions alike.
TEST_F(ReadValuesTest, NumericsReadAsTheServerWritesThem)
{
    struct Case {
        const char *label, *literal;
    };
    const Case cases[] = {
        {"zero", "CAST(0 AS numeric)"},
        {"zero with scale", "CAST(0 AS numeric(12,2))"},
        {"negative half", "CAST(-0.5 AS numeric)"},
        {"money", "CAST(1234.56 AS numeric(12,2))"},
        {"quantity", "CAST(0.001 AS numeric(14,3))"},
        {"largest money", "CAST(-99999999.99 AS numeric(12,2))"},
        {"trailing zero kept", "CAST(1.10 AS numeric)"},
        {"four fraction digits", "CAST(0.0001 AS numeric)"},
        {"eight fraction digits", "CAST(-0.00000001 AS numeric)"},
        {"a group of four", "CAST(12345678.9012 AS numeric)"},
        {"sixteen digits", "CAST(9999999999999999 AS numeric)"},
        {"seventeen digits", "CAST(99999999999999999 AS numeric)"},
        {"whole ten thousands", "CAST(10000 AS numeric)"},
        {"whole hundred millions", "CAST(-300000000 AS numeric)"},
        {"many digits both sides", "CAST(123456789012.3456789 AS numeric)"},
        {"eighteen fraction digits", "CAST(0.000000000000000001 AS numeric)"},
        {"thirty-eight digits", "CAST(12345678901234567890123456789012345678 AS numeric)"},
    };
    for (const Case &c : cases) {
        const std::string expected = Server(std::string("SELECT (") + c.literal + ")::text");
        for (const char *extra : TransferForms) {
            Query &q = NewQuery(QString("SELECT %1 AS n %2").arg(c.literal, extra));
            q.Open();
            const Variant v = q.FieldByName("N")->Value();
            ASSERT_EQ(v.GetType(), Variant::Type::Decimal) << c.label << extra;
            EXPECT_EQ(v.DecimalValue().ToString().toStdString(), expected) << c.label << extra;
        }
    }
}

// Texts and bytes much longer than the rows measured up front to size their room keep every
// byte, in every row, whichever way they arrive.
TEST_F(ReadValuesTest, TextsLongerThanTheRowsMeasuredKeepEveryByte)
{
    constexpr int Rows = 20000;
    // Every 19th row (those a large result is measured on) holds a short value, the rest long.
    db->Exec(QString(R"(CREATE TABLE dbt.longos AS
        SELECT g,
               CASE WHEN g % 19 = 1 THEN 'a' ELSE repeat('ação ', 20) || g END AS t,
               CASE WHEN g % 19 = 1 THEN 'b' ELSE repeat('ascii ', 15) || g END AS v,
               CASE WHEN g % 19 = 1 THEN CAST('\x01' AS bytea)
                    ELSE decode(repeat('00ff', 40) || lpad(to_hex(g), 8, '0'), 'hex') END AS b
          FROM generate_series(1, %1) g)")
                 .arg(Rows));
    for (const char *extra : TransferForms) {
        SCOPED_TRACE(extra);
        Query &q = NewQuery(QString("SELECT g, t, v, b %1 FROM dbt.longos ORDER BY g").arg(extra));
        q.Open();
        ASSERT_EQ(q.RecordCount(), Rows);
        const Field *t = q.FieldByName("T"), *v = q.FieldByName("V"), *b = q.FieldByName("B");
        int wrong = 0;
        for (int row = 0; row < Rows && wrong < 5; ++row) {
            const int g = row + 1;
            const bool shortRow = g % 19 == 1;
            const QString text =
                shortRow ? "a" : QString("ação ").repeated(20) + QString::number(g);
            const QString ascii =
                shortRow ? "b" : QString("ascii ").repeated(15) + QString::number(g);
            QByteArray bytes("\x01", 1);
            if (!shortRow) {
                bytes = QByteArray::fromHex(QByteArray("00ff").repeated(40));
                bytes += QByteArray::fromHex(QByteArray::number(g, 16).rightJustified(8, '0'));
            }
            const bool same = q.ValueAt(row, t).AsString() == text &&
                              q.ValueAt(row, v).AsString() == ascii &&
                              q.ValueAt(row, b).AsBlob() == bytes;
            if (!same) {
                ++wrong;
                ADD_FAILURE() << "row " << g << ": " << q.ValueAt(row, t).AsString().toStdString();
            }
        }
    }
}

// Each type's value reads the same after the open, after an edit that is cancelled, after a
// posted edit whose cached change is cancelled, and after a refresh; a posted edit reads back
// as written.
TEST_F(ReadValuesTest, ValuesThroughOpenEditCancelAndRefreshTable)
{
    struct Case {
        const char *label, *type, *literal;
        Variant stored, edited;
    };
    const Case cases[] = {
        {"integer", "integer", "42", 42, 7},
        {"bigint", "bigint", "9007199254740993", 9007199254740993LL, -1},
        {"numeric", "numeric(12,2)", "1234.56", Decimal::Parse("1234.56"), Decimal::Parse("0.10")},
        {"float", "float8", "0.25", 0.25, -3.5},
        {"text", "text", "'Ação'", QString("Ação"), QString("Preço €")},
        {"varchar2", "varchar2(20)", "'Parafuso'", QString("Parafuso"), QString("porca")},
        {"oracle date", "oracle.date", "'2024-03-05 14:07:09'",
         DateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9), DateTime::EncodeDate(1999, 12, 31)},
        {"timestamp", "timestamp", "'2024-03-05 14:07:09.25'",
         DateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9, 250), DateTime::EncodeDate(2000, 1, 1)},
        {"date", "pg_catalog.date", "'2024-03-05'", DateTime::EncodeDate(2024, 3, 5),
         DateTime::EncodeDate(2030, 1, 2)},
        {"boolean", "boolean", "true", true, false},
        {"bytea", "bytea", "'\\x00ff10'", Variant::Blob(QByteArray("\x00\xff\x10", 3)),
         Variant::Blob(QByteArray("\x01", 1))},
        {"null integer", "integer", "NULL", Variant(), 5},
        {"null text", "text", "NULL", Variant(), QString("novo")},
        {"null bytea", "bytea", "NULL", Variant(), Variant::Blob(QByteArray("\x02", 1))},
    };
    for (const Case &c : cases) {
        db->Exec(QString("CREATE TABLE dbt.um (id integer PRIMARY KEY, v %1)").arg(c.type));
        db->Exec(QString("INSERT INTO dbt.um VALUES (1, %1)").arg(c.literal));
        for (const char *extra : TransferForms) {
            SCOPED_TRACE(std::string(c.label) + extra);
            Query &q = NewQuery(QString("SELECT id, v %1 FROM dbt.um").arg(extra));
            q.SetCachedUpdates(true);
            q.Open();
            Field *v = q.FieldByName("V");
            EXPECT_EQ(v->Value(), c.stored) << "open";
            EXPECT_EQ(v->IsNull(), c.stored.IsNull()) << "open";
            q.Edit();
            v->SetValue(c.edited);
            EXPECT_EQ(v->Value(), c.edited) << "edit";
            q.Cancel();
            EXPECT_EQ(v->Value(), c.stored) << "cancel";
            q.Edit();
            v->SetValue(c.edited);
            q.Post();
            EXPECT_EQ(v->Value(), c.edited) << "post";
            EXPECT_EQ(q.ValueAt(0, v), c.edited) << "post, by row";
            EXPECT_EQ(v->OldValue(), c.stored) << "post, old value";
            q.CancelUpdates();
            EXPECT_EQ(v->Value(), c.stored) << "cancel updates";
            q.Refresh();
            EXPECT_EQ(v->Value(), c.stored) << "refresh";
            EXPECT_EQ(v->IsNull(), c.stored.IsNull()) << "refresh";
        }
        db->Exec("DROP TABLE dbt.um");
    }
}
