// Values as users type them: numbers with the grouping separator and a dot taken as the decimal
// point, refused (never rounded or cut) when the column cannot hold them; and the field a
// database error is about, worked out from the failed row.
#include "platform/db/column_limits.h"
#include "platform/db/error_field.h"
#include "platform/db/user_number.h"
#include "tests/platform/db/db_fixture.h"

#include <optional>

using namespace vex::platform;
using vex::test::DbTest;

namespace {

std::optional<std::string> Read(const char *text, QChar decimal, QChar group)
{
    const auto value = ReadUserNumber(QString::fromUtf8(text), decimal, group);
    return value ? std::optional(value->ToNormalizedString().toStdString()) : std::nullopt;
}

} // namespace

// Brazilian separators (decimal comma, grouping dot) and English ones (the other way round):
// what a user types and the number it is; nullopt where it is no number.
TEST(UserNumber, TypedTextsWithEitherSeparators)
{
    const struct {
        const char *label;
        const char *typed;
        bool english;
        std::optional<std::string> value;
    } cases[] = {
        {"money the Brazilian way", "1.234,56", false, "1234.56"},
        {"dot as decimal point, no comma", "0.5", false, "0.5"},
        {"lone dot with three digits is still the decimal point", "1.234", false, "1.234"},
        {"decimal comma", "0,5", false, "0.5"},
        {"negative with blanks", " -12,5 ", false, "-12.5"},
        {"plus sign", "+7", false, "7"},
        {"two grouping dots", "1.234.567", false, "1234567"},
        {"grouping and decimals", "1.234.567,891", false, "1234567.891"},
        {"comma without digits before", ",5", false, "0.5"},
        {"comma without digits after", "3,", false, "3"},
        {"misplaced grouping", "12.34.56", false, std::nullopt},
        {"group after the decimal comma", "1,234.5", false, std::nullopt},
        {"two decimal commas", "1,2,3", false, std::nullopt},
        {"letters", "12a", false, std::nullopt},
        {"sign alone", "-", false, std::nullopt},
        {"empty", "", false, std::nullopt},
        {"exponent", "1e3", false, std::nullopt},
        {"English money", "1,234.56", true, "1234.56"},
        {"English grouping only", "1,234", true, "1234"},
        {"English decimal point", "0.5", true, "0.5"},
        {"English comma is no decimal point", "0,5", true, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.english ? Read(c.typed, u'.', u',') : Read(c.typed, u',', u'.'), c.value);
    }
}

TEST(UserNumber, LargestValueOfAColumn)
{
    EXPECT_EQ(LargestValue(9, 4), Decimal::Parse("99999.9999"));
    EXPECT_EQ(LargestValue(10, 0), Decimal::Parse("9999999999"));
    EXPECT_EQ(LargestValue(4, 4), Decimal::Parse("0.9999"));
}

// A value as the test tables write it: numbers canonical ("33.3333"), dates "dd/mm/yyyy".
QString Stored(const Field &field)
{
    if (field.IsNull())
        return {};
    if (field.DataType() == FieldType::FMTBcd)
        return field.AsDecimal().ToNormalizedString();
    return field.AsString();
}

class UserValueTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->Exec("CREATE TABLE dbt.condicao (id numeric(10) PRIMARY KEY, "
                 "percentual numeric(9,4) CHECK (percentual BETWEEN 0 AND 100), "
                 "codigo numeric(10) NOT NULL, quantidade integer, descricao varchar2(10), "
                 "vencimento oracle.date, UNIQUE (codigo))");
        db->Exec("INSERT INTO dbt.condicao VALUES (1, 50, 11, 3, 'Um', '2026-03-01 00:00:00')");
        q = &NewQuery("SELECT id, percentual, codigo, quantidade, descricao, vencimento, "
                      "percentual * 1 calculado FROM dbt.condicao ORDER BY id");
        q->UpdateOptions.UpdateTableName = "dbt.condicao";
        q->SetCachedUpdates(true);
        q->Open();
        q->Edit();
    }
    Query *q = nullptr;
};

// Text typed into a field (as a data-aware control or a grid cell writes it): the stored value,
// or the refusal's reason; nothing is rounded or cut.
TEST_F(UserValueTest, TypedTextIsStoredOrRefused)
{
    using Reason = FieldValueError::Reason;
    const struct {
        const char *label;
        const char *field;
        const char *typed;
        const char *stored; // nullptr: refused
        std::optional<Reason> reason;
    } cases[] = {
        {"comma decimal", "PERCENTUAL", "33,3333", "33.3333", {}},
        {"dot decimal", "PERCENTUAL", "0.5", "0.5", {}},
        {"grouping and comma", "PERCENTUAL", "1.234,5", "1234.5", {}},
        {"negative", "PERCENTUAL", "-5", "-5", {}},
        {"empty is null", "PERCENTUAL", "", "", {}},
        {"too many decimals", "PERCENTUAL", "33,33335", nullptr, Reason::TooManyDecimals},
        {"too large", "PERCENTUAL", "123456", nullptr, Reason::OutOfRange},
        {"too small", "PERCENTUAL", "-100000", nullptr, Reason::OutOfRange},
        {"letters", "PERCENTUAL", "abc", nullptr, Reason::NotANumber},
        {"code with decimals", "CODIGO", "1.234,56", nullptr, Reason::NotAnInteger},
        {"code with grouping", "CODIGO", "1.234", nullptr, Reason::NotAnInteger},
        {"code beyond ten digits", "CODIGO", "12345678901", nullptr, Reason::OutOfRange},
        {"integer column", "QUANTIDADE", "2.147.483.647", "2147483647", {}},
        {"integer beyond its range", "QUANTIDADE", "2147483648", nullptr, Reason::OutOfRange},
        {"date", "VENCIMENTO", "31/12/2026", "31/12/2026", {}},
        {"impossible date", "VENCIMENTO", "31/02/2026", nullptr, Reason::NotADate},
        {"text", "DESCRICAO", "Dez letras", "Dez letras", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Field *field = q->FieldByName(c.field);
        const QString before = field->AsString();
        try {
            field->SetText(QString::fromUtf8(c.typed));
            EXPECT_NE(c.stored, nullptr) << "taken as " << field->AsString().toStdString();
            if (c.stored) {
                EXPECT_EQ(Stored(*field), QString::fromUtf8(c.stored));
            }
        } catch (const FieldValueError &e) {
            EXPECT_EQ(c.stored, nullptr) << e.Message().toStdString();
            EXPECT_EQ(std::optional(e.GetReason()), c.reason);
            EXPECT_EQ(e.FieldName(), c.field);
            EXPECT_EQ(e.GetField(), field);
            EXPECT_EQ(field->AsString(), before) << "a refused value leaves the field";
        }
        q->Cancel();
        q->Edit();
    }
}

// The limits of a column the query computes come from the update table's column of that name.
TEST_F(UserValueTest, LimitsOfAComputedColumnComeFromTheUpdateTable)
{
    const NumberLimits direct = LimitsOf(*q->FieldByName("PERCENTUAL"));
    EXPECT_TRUE(direct.known);
    EXPECT_EQ(direct.scale, 4);
    EXPECT_EQ(direct.largest, Decimal::Parse("99999.9999"));
    EXPECT_FALSE(LimitsOf(*q->FieldByName("CALCULADO")).known);

    Query &renamed = NewQuery("SELECT id, percentual + 0 percentual FROM dbt.condicao");
    renamed.UpdateOptions.UpdateTableName = "dbt.condicao";
    renamed.Open();
    EXPECT_EQ(renamed.FieldByName("PERCENTUAL")->Precision(), 0);
    const NumberLimits looked = LimitsOf(*renamed.FieldByName("PERCENTUAL"));
    EXPECT_TRUE(looked.known);
    EXPECT_EQ(looked.scale, 4);
}

// A write the server refuses carries its row: the field it is about is found from the column
// the server names, the constraint's columns, or the value beyond its column.
TEST_F(UserValueTest, FieldOfAFailedWrite)
{
    db->Exec("CREATE TABLE dbt.parcela (id integer PRIMARY KEY, "
             "id_condicao numeric(10) REFERENCES dbt.condicao (id), valor numeric(5,2))");
    Query &parcelas = NewQuery("SELECT id, id_condicao, valor + 0 valor FROM dbt.parcela");
    parcelas.UpdateOptions.UpdateTableName = "dbt.parcela";
    parcelas.SetCachedUpdates(true);
    parcelas.Open();
    const struct {
        const char *label;
        Query *query;
        std::function<void()> change;
        const char *state;
        const char *field; // nullptr: none
    } cases[] = {
        {"check", q, [&] { q->FieldByName("PERCENTUAL")->SetAsString("-5"); }, "23514",
         "PERCENTUAL"},
        {"not null", q,
         [&] {
             // Not refused before the server: only the server knows the column.
             q->FieldByName("CODIGO")->SetRequired(false);
             q->FieldByName("CODIGO")->Clear();
         },
         "23502", "CODIGO"},
        {"unique", q,
         [&] {
             q->Cancel();
             q->Append();
             q->FieldByName("ID")->SetAsInteger(2);
             q->FieldByName("CODIGO")->SetAsInteger(11);
         },
         "23505", "CODIGO"},
        {"foreign key", &parcelas,
         [&] {
             parcelas.Append();
             parcelas.FieldByName("ID")->SetAsInteger(1);
             parcelas.FieldByName("ID_CONDICAO")->SetAsInteger(99);
         },
         "23503", "ID_CONDICAO"},
        {"overflow of a computed column", &parcelas,
         [&] {
             parcelas.Cancel();
             parcelas.Append();
             parcelas.FieldByName("ID")->SetAsInteger(2);
             parcelas.FieldByName("ID_CONDICAO")->SetAsInteger(1);
             parcelas.FieldByName("VALOR")->SetAsString("1234,5");
         },
         "22003", "VALOR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        c.change();
        try {
            c.query->Post();
            c.query->ApplyUpdates(0);
            ADD_FAILURE() << "written";
        } catch (const DatabaseError &e) {
            EXPECT_EQ(e.SqlState(), c.state);
            EXPECT_EQ(e.OriginDataSet(), c.query);
            const ErrorField found = FieldOfError(e);
            ASSERT_NE(found.field, nullptr);
            EXPECT_EQ(found.field->FieldName(), c.field);
            if (QString(c.state) == "22003") {
                EXPECT_EQ(found.largest, Decimal::Parse("999.99"));
                EXPECT_EQ(found.value.AsDecimal(), Decimal::Parse("1234.5"));
            }
        }
        c.query->CancelUpdates();
        if (c.query == q)
            q->Edit();
    }
}

// A key that refuses the delete of a row others refer to is told apart from one refusing a value.
TEST_F(UserValueTest, KeyRefusingADelete)
{
    db->Exec("CREATE TABLE dbt.parcela (id integer PRIMARY KEY, "
             "id_condicao numeric(10) REFERENCES dbt.condicao (id))");
    db->Exec("INSERT INTO dbt.parcela VALUES (1, 1)");
    q->Cancel();
    q->Delete();
    try {
        q->ApplyUpdates(0);
        FAIL() << "deleted";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "23503");
        EXPECT_TRUE(FieldOfError(e).deleting);
    }
}
