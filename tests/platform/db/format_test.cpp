// The Brazilian display formats the screens use: decimal comma, dot between thousands,
// "dd/mm/yyyy" dates.
#include "platform/db/errors.h"
#include "platform/db/format.h"

#include <gtest/gtest.h>

using namespace vex::platform;

// Pictures are written with a comma for grouping and a dot for decimals, whatever the output uses:
// "#,##0.00" turns 1234567.891 into "1.234.567,89". A 0 forces a digit, a # shows one only when
// needed.
TEST(FormatFloatTest, PicturesTable)
{
    // Rows worth knowing before changing the rounding: 2.675 is stored in binary slightly below
    // its decimal value, yet must give "2,68"; -0.001 rounds to zero and loses its sign. Sections
    // are positive;negative;zero, and the negative one gets the number without its minus, so -3
    // gives "(3,00)".
    struct Row {
        const char *label, *format;
        double value;
        const char *text;
    } rows[] = {
        {"money", "#,##0.00", 1234567.891, "1.234.567,89"},
        {"money small", "#,##0.00", 0.5, "0,50"},
        {"comma first", ",0.00", 1234.5, "1.234,50"},
        {"five decimals", ",0.00000", 12.3456789, "12,34568"},
        {"one decimal", ",0.0", 99.95, "100,0"},
        {"integer picture", "#0", 41.5, "42"},
        {"optional decimals", "0.##", 2.5, "2,5"},
        {"optional decimals dropped", "0.##", 2.0, "2"},
        {"negative", "#,##0.00", -1234.5, "-1.234,50"},
        {"negative rounds to zero", "0.00", -0.001, "0,00"},
        {"half away from zero", "0.00", 2.675, "2,68"},
        {"literal prefix", "Total: ,0", 1234, "Total: 1.234"},
        {"quoted suffix", "0.0\" %\"", 12.34, "12,3 %"},
        {"sections", "0.00;(0.00);zero", -3, "(3,00)"},
        {"zero section", "0.00;(0.00);zero", 0, "zero"},
        {"no integer digit", "#.00", 0.25, ",25"},
        {"leading zeros", "000.0", 7.25, "007,3"},
        {"leading zeros grouped", "#,0000", 5, "0.005"},
        {"long fraction padded", "0.0000000000", 0.5, "0,5000000000"},
        {"optional digits after required ones", "0.0##", 1.5, "1,5"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(FormatFloat(r.format, r.value), r.text) << r.label;
}

TEST(FormatFloatTest, DecimalsFormatExactly)
{
    // Has more digits than a double can hold, so passing through one would lose the .995. The
    // rounding carries through every digit.
    EXPECT_EQ(FormatDecimal("#,##0.00", Decimal::Parse("99999999999999999.995")),
              "100.000.000.000.000.000,00");
    EXPECT_EQ(FormatDecimal(",0.00", Decimal::Parse("0.005")), "0,01");
    // Fifteen significant digits at most.
    EXPECT_EQ(FloatToStr(1.0 / 3.0), "0,333333333333333");
    EXPECT_EQ(FloatToStr(1e20), "1E20");
    EXPECT_EQ(DecimalToStr(Decimal::Parse("12.50")), "12,5");
}

TEST(FormatDateTimeTest, PicturesTable)
{
    // Day, month, minute and second have one digit, so padding shows, and the hour is past noon to
    // tell "14" from "2 pm".
    DateTime dt = DateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);
    struct Row {
        const char *label, *format, *text;
    } rows[] = {
        {"short date", "dd/mm/yyyy", "05/03/2024"},
        {"upper case with minutes", "DD/MM/YYYY HH:NN:SS", "05/03/2024 14:07:09"},
        {"m after h is minutes", "hh:mm", "14:07"},
        {"unpadded", "d/m/yy", "5/3/24"},
        {"month names", "dd \"de\" mmmm \"de\" yyyy", "05 de março de 2024"},
        {"short names", "ddd, dd-mmm", "ter, 05-mar"},
        {"milliseconds", "ss.zzz", "09.045"},
        {"year and month for a grid", "yyyy", "2024"},
        {"am pm", "h:nn am/pm", "2:07 pm"},
        {"c without time", "c", "05/03/2024 14:07:09"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(FormatDateTime(r.format, dt), r.text) << r.label;
    // With no time of day the text is the date alone, while the "c" row above includes 14:07:09.
    EXPECT_EQ(DateTimeToStr(DateTime::EncodeDate(2024, 3, 5)), "05/03/2024");
}

TEST(StrToTest, ReadersTable)
{
    EXPECT_DOUBLE_EQ(StrToFloat("1234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(StrToFloat(" -0,5 "), -0.5);
    EXPECT_THROW(StrToFloat("1.234,56"), ConvertError); // thousands are not typed
    EXPECT_THROW(StrToFloat("abc"), ConvertError);
    // A leading sign is accepted, trailing characters are not: the whole text must be a number.
    EXPECT_EQ(StrToInt("+12"), 12);
    EXPECT_THROW(StrToInt("12a"), ConvertError);
    EXPECT_EQ(StrToDecimal("10,10"), Decimal::Parse("10.10"));
    EXPECT_EQ(StrToDate("31/12/2024"), DateTime::EncodeDate(2024, 12, 31));
    EXPECT_EQ(StrToDateTime("31/12/2024 23:59"), DateTime::EncodeDateTime(2024, 12, 31, 23, 59, 0));
    EXPECT_EQ(StrToDateTime("2024-12-31 23:59:58"),
              DateTime::EncodeDateTime(2024, 12, 31, 23, 59, 58));
    // A time alone is read as a fraction of a day, 8.5 / 24, compared with a tolerance because it
    // has no exact binary form.
    EXPECT_NEAR(StrToDateTime("08:30").Value(), 8.5 / 24, 1e-12);
    // A day the month doesn't have is an error; it doesn't roll over into March.
    EXPECT_THROW(StrToDate("31/02/2024"), ConvertError);
    EXPECT_THROW(StrToDate("2024/12/31x"), ConvertError);
    // Two-digit years fall within the 50 years before now.
    EXPECT_EQ(StrToDate("01/01/99").Year(), 1999);
    EXPECT_EQ(StrToDate("01/01/24").Year(), 2024);
}
