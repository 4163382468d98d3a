// Values of the dataset layer: exact decimals, the day-number date-time and Variant conversions.
#include "platform/db/datetime.h"
#include "platform/db/decimal.h"
#include "platform/db/errors.h"
#include "platform/db/format.h"
#include "platform/db/variant.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vex::platform;

// Money sums must compare exactly: three thirds of 100% in hundredths add up to 100.00.
TEST(DecimalTest, SumsAreExact)
{
    Decimal total;
    for (const char *part : {"33.33", "33.33", "33.34"})
        total += Decimal::Parse(part);
    EXPECT_EQ(total, Decimal::Parse("100"));
    // The sum keeps the two decimals of its parts, while the equality above ignores scale, so 100
    // and 100.00 are equal but print differently.
    EXPECT_EQ(total.ToString(), "100.00");
    double floating = 0.1 + 0.2;
    EXPECT_NE(floating, 0.3);
    // FromDouble has to yield the short decimal 0.1, not the binary expansion of the double, or
    // this sum would miss 0.3 just as the one above does.
    EXPECT_EQ(Decimal::FromDouble(0.1) + Decimal::FromDouble(0.2), Decimal::Parse("0.3"));
}

TEST(DecimalTest, ParseAndPrintTable)
{
    struct Row {
        const char *label, *text, *canonical, *normalized;
    } rows[] = {
        {"integer", "42", "42", "42"},
        {"negative with scale", "-12.50", "-12.50", "-12.5"},
        {"leading point", ".5", "0.5", "0.5"},
        {"small fraction", "0.000123", "0.000123", "0.000123"},
        {"blanks around", "  7.0 ", "7.0", "7"},
        {"38 digits", "12345678901234567890123456789012345678",
         "12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
    };
    // ToString keeps the scale that was typed, so -12.50 stays -12.50; ToNormalizedString drops
    // trailing zeros, and 7.0 becomes 7.
    for (const Row &r : rows) {
        Decimal d = Decimal::Parse(r.text);
        EXPECT_EQ(d.ToString(), r.canonical) << r.label;
        EXPECT_EQ(d.ToNormalizedString(), r.normalized) << r.label;
    }
    // TryParse reports bad text with an empty optional where Parse throws. The comma is refused
    // here because Decimal text takes a dot, unlike the Variant texts further down.
    for (const char *bad : {"", "abc", "1e3", "1,5", "--1", "1.2.3"})
        EXPECT_FALSE(Decimal::TryParse(QString::fromLatin1(bad)).has_value()) << bad;
    // This has 39 digits, one more than the longest number accepted in the table above.
    EXPECT_THROW(Decimal::Parse("123456789012345678901234567890123456789"), ConvertError);
}

// Round takes a half away from zero and Truncate cuts toward zero, so -2.5 at scale 0 gives -3 and
// -2. The value 2.675 has no exact double and lies just below the half in binary, so rounding
// through a double could give 2.67.
TEST(DecimalTest, RoundingTable)
{
    struct Row {
        const char *label, *value;
        int scale;
        const char *rounded, *truncated;
    } rows[] = {
        {"half up", "2.675", 2, "2.68", "2.67"},
        {"half away from zero", "-2.5", 0, "-3", "-2"},
        {"below half", "1.2349", 3, "1.235", "1.234"},
        {"already short", "1.5", 3, "1.5", "1.5"},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(Decimal::Parse(r.value).Round(r.scale), Decimal::Parse(r.rounded)) << r.label;
        EXPECT_EQ(Decimal::Parse(r.value).Truncate(r.scale), Decimal::Parse(r.truncated))
            << r.label;
    }
}

TEST(DecimalTest, Arithmetic)
{
    EXPECT_EQ(Decimal::Parse("1.5") * Decimal::Parse("2.25"), Decimal::Parse("3.375"));
    EXPECT_EQ(Decimal::Parse("10").Divide(Decimal::Parse("3"), 4), Decimal::Parse("3.3333"));
    // The second argument is the number of decimals in the quotient, and the last one is rounded:
    // 0.666... becomes 0.67, not 0.66.
    EXPECT_EQ(Decimal::Parse("2").Divide(Decimal::Parse("3"), 2), Decimal::Parse("0.67"));
    EXPECT_THROW(Decimal(1).Divide(Decimal(0)), ConvertError);
    EXPECT_LT(Decimal::Parse("-0.01"), Decimal(0));
    EXPECT_GT(Decimal::Parse("1.0001"), Decimal(1));
    // Integer conversion rounds half to even, as the desktop toolkit does.
    EXPECT_EQ(Decimal::Parse("2.5").ToInt64(), 2);
    EXPECT_EQ(Decimal::Parse("3.5").ToInt64(), 4);
    // Only an exact half goes to the even neighbour; -2.51 is past it and goes to -3. Round
    // differs on the half itself, taking -2.5 to -3.
    EXPECT_EQ(Decimal::Parse("-2.51").ToInt64(), -3);
    // A huge coefficient with a fine scale still adds (fraction digits give way).
    Decimal big = Decimal::Parse("12345678901234567890123456789012345678");
    // The 38 digits leave no room for a decimal, so the 0.4 is rounded away and the sum is the big
    // number unchanged.
    EXPECT_EQ((big + Decimal::Parse("0.4")).ToString(), "12345678901234567890123456789012345678");
}

// Day 0 is 1899-12-30 and the time of day is the fraction, so date arithmetic works in days.
TEST(DateTimeTest, DayNumbersTable)
{
    struct Row {
        const char *label;
        int y, m, d, h, mi, s, ms;
        double value;
    } rows[] = {
        {"day zero", 1899, 12, 30, 0, 0, 0, 0, 0.0},
        {"first of 1900", 1900, 1, 1, 0, 0, 0, 0, 2.0},
        {"noon", 2024, 2, 29, 12, 0, 0, 0, 45351.5},
        {"six in the morning", 2000, 1, 1, 6, 0, 0, 0, 36526.25},
        {"before day zero keeps the time forward", 1899, 12, 29, 6, 0, 0, 0, -1.25},
    };
    // For days before day zero the fraction still counts forward from midnight although the number
    // is negative: 06:00 on 1899-12-29 is day -1 with a quarter day written after it, -1.25 and
    // not -0.75.
    for (const Row &r : rows) {
        DateTime dt = DateTime::EncodeDateTime(r.y, r.m, r.d, r.h, r.mi, r.s, r.ms);
        EXPECT_DOUBLE_EQ(dt.Value(), r.value) << r.label;
        // Decodes the literal from the table rather than the encoded value, so matching mistakes
        // in encoding and decoding cannot cancel out.
        DecodedDateTime dec = DateTime(r.value).Decode();
        EXPECT_EQ(dec, (DecodedDateTime{uint16_t(r.y), uint16_t(r.m), uint16_t(r.d), uint16_t(r.h),
                                        uint16_t(r.mi), uint16_t(r.s), uint16_t(r.ms)}))
            << r.label;
    }
}

TEST(DateTimeTest, InvalidDatesAreRefused)
{
    EXPECT_THROW(DateTime::EncodeDate(2023, 2, 29), ConvertError);
    EXPECT_THROW(DateTime::EncodeDate(2024, 13, 1), ConvertError);
    EXPECT_THROW(DateTime::EncodeTime(24, 0, 0), ConvertError);
    // 2024 is a leap year, so the day refused for 2023 above is accepted here.
    EXPECT_NO_THROW(DateTime::EncodeDate(2024, 2, 29));
}

TEST(DateTimeTest, DecodeRoundsToTheMillisecondAcrossMidnight)
{
    // A hair before midnight reads as the next day at 00:00:00.000.
    DateTime almost(45351.0 - 1e-10);
    // Day 45351 is 2024-02-29, and 1e-10 of a day is about 9 microseconds, well under half a
    // millisecond. Rounding must carry into the date as well, or this would read as the 28th at
    // hour 0 or 24.
    auto d = almost.Decode();
    EXPECT_EQ(d.day, 29);
    EXPECT_EQ(d.hour, 0);
    DateTime t = DateTime::EncodeDateTime(2024, 1, 31, 23, 59, 59, 999);
    // The last whole millisecond of a day must survive the rounding instead of carrying into the
    // next day.
    EXPECT_EQ(t.Decode().millisecond, 999);
    // Days count from Sunday as 1, which makes Wednesday 4.
    EXPECT_EQ(t.DayOfWeek(), 4); // a Wednesday
}

TEST(DateTimeTest, ServerTextTable)
{
    struct Row {
        const char *label, *text, *canonical;
    } rows[] = {
        {"oracle.date", "2024-03-05 14:07:09", "2024-03-05 14:07:09"},
        {"date only", "2024-03-05", "2024-03-05 00:00:00"},
        {"microseconds round", "2024-03-05 14:07:09.123456", "2024-03-05 14:07:09.123"},
        {"zone offset ignored", "2024-03-05 14:07:09+00", "2024-03-05 14:07:09"},
    };
    // Reading and writing back shows what is lost: a missing time becomes midnight, .123456 keeps
    // three decimals, and a zone offset is dropped without shifting the hour.
    for (const Row &r : rows)
        EXPECT_EQ(DateTime::FromServerText(r.text).ToServerText(), r.canonical) << r.label;
    for (const char *bad : {"05/03/2024", "2024-02-30", "2024-03-05 25:00:00", "infinity"})
        EXPECT_THROW(DateTime::FromServerText(bad), ConvertError) << bad;
}

TEST(DateTimeTest, PgMicrosecondsRoundTrip)
{
    // The last value is one millisecond, about 1.16e-8 of a day. The tolerance of 1e-9 is some 86
    // microseconds, so losing that millisecond would fail the test; -1.25 covers the reversed
    // fraction before day zero.
    for (double v : {0.0, 36526.0, 45351.5, 45351.999988426, -1.25, 1.0 / 86400000})
        EXPECT_NEAR(DateTime::FromPgMicroseconds(DateTime(v).ToPgMicroseconds()).Value(), v, 1e-9)
            << v;
    // The microsecond count starts at midnight of 2000-01-01, which is day 36526 in day numbers.
    EXPECT_EQ(DateTime::EncodeDate(2000, 1, 1).ToPgMicroseconds(), 0);
}

TEST(VariantTest, ConversionFailuresNameTheText)
{
    try {
        Variant("abc").AsInteger();
        FAIL() << "no error";
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
    }
    // Dates are read day first, so 13 falls in the month's place and is refused rather than
    // swapped.
    EXPECT_THROW(Variant("12/13/2024").AsDateTime(), ConvertError);
    EXPECT_THROW(Variant(QByteArray("x")).AsInteger(), ConvertError);
    EXPECT_THROW(Variant("talvez").AsBoolean(), ConvertError);
}

TEST(VariantTest, ConversionsTable)
{
    struct Row {
        const char *label;
        Variant value;
        // Numbers round to an integer but text does not: 2.5 gives 2, while the text "3,75" is
        // refused by AsInteger even though AsFloat reads it. Null converts to 0 and to empty text
        // without an error.
        std::optional<long long> integer; // nullopt: AsInteger refuses
        double floating;
        const char *text;
    } rows[] = {
        {"null", Variant(), 0, 0.0, ""},
        {"integer", Variant(42), 42, 42.0, "42"},
        {"decimal keeps comma", Variant(Decimal::Parse("1234.50")), 1234, 1234.5, "1234,5"},
        {"float rounds half even", Variant(2.5), 2, 2.5, "2,5"},
        {"text with comma", Variant("3,75"), std::nullopt, 3.75, "3,75"},
        {"text integer", Variant(" 17 "), 17, 17.0, " 17 "},
        {"boolean", Variant(true), 1, 1.0, "True"},
    };
    for (const Row &r : rows) {
        // Tests whether an integer is expected, not whether it is nonzero; the Null row holds 0
        // and still takes the equality branch.
        if (r.integer)
            EXPECT_EQ(r.value.AsInteger(), *r.integer) << r.label;
        else
            EXPECT_THROW(r.value.AsInteger(), ConvertError) << r.label;
        EXPECT_DOUBLE_EQ(r.value.AsFloat(), r.floating) << r.label;
        EXPECT_EQ(r.value.AsString(), r.text) << r.label;
    }
    // A dot is not the decimal separator of the process: "1.5" is refused rather than misread.
    EXPECT_THROW(Variant("1.5").AsFloat(), ConvertError);
    EXPECT_EQ(Variant("31/12/2024").AsDateTime(), DateTime::EncodeDate(2024, 12, 31));
    EXPECT_EQ(Variant(DateTime::EncodeDateTime(2024, 12, 31, 8, 5, 0)).AsString(),
              "31/12/2024 08:05:00");
    // A date at midnight prints without its time, so text alone cannot tell a plain date from a
    // date-time at 00:00:00.
    EXPECT_EQ(Variant(DateTime::EncodeDate(2024, 12, 31)).AsString(), "31/12/2024");
}

TEST(VariantTest, EqualityAcrossNumberKinds)
{
    EXPECT_EQ(Variant(2), Variant(Decimal::Parse("2.00")));
    // The double 0.1 is not exactly one tenth, so this holds only if the comparison does not use
    // its full binary expansion.
    EXPECT_EQ(Variant(0.1), Variant(Decimal::Parse("0.1")));
    EXPECT_NE(Variant(), Variant(0));
    // Unlike NULL in SQL, Null equals Null here, yet it differs from zero.
    EXPECT_EQ(Variant(), Variant());
    // Equality keeps text and numbers apart; MesmoValor, tested below, accepts 7 and "7" as the
    // same.
    EXPECT_NE(Variant("1"), Variant(1));
    EXPECT_TRUE(Variant("").IsNullOrEmpty());
}

// A value read back from the database against the one read before: Null only matches Null,
// numbers match by value whatever their kind or scale, a number and its text match.
TEST(VariantTest, SameStoredValue)
{
    const struct {
        const char *label;
        Variant a, b;
        bool same;
    } cases[] = {
        {"both Null", Variant(), Variant(), true},
        {"Null and zero", Variant(), Variant(0), false},
        {"Null and empty text", Variant(), Variant(""), false},
        {"scales differ", Variant(Decimal::Parse("1.50")), Variant(Decimal::Parse("1.5")), true},
        {"integer and decimal", Variant(2), Variant(Decimal::Parse("2.00")), true},
        {"number and its text", Variant(7), Variant("7"), true},
        {"other number", Variant(Decimal::Parse("1.5")), Variant(Decimal::Parse("1.51")), false},
        {"other text", Variant("A"), Variant("B"), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MesmoValor(c.a, c.b), c.same) << c.label;
        // The swapped call checks that the order of the two values makes no difference, which
        // matters for mixed pairs such as a number and its text.
        EXPECT_EQ(MesmoValor(c.b, c.a), c.same) << c.label;
    }
}
