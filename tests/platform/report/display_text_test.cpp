// Values as a report prints them: the process's number and date pictures, and edit masks on texts.
#include "platform/report/display_text.h"

#include <gtest/gtest.h>

using namespace vex::platform;

namespace {

// A mask has up to three sections split by semicolons: the picture, whether the text already holds
// the literals, and the character for unfilled places. With an empty third section 1234567 ends in
// spaces, and with none at all 12 becomes 12_.___ with underscores.
TEST(FormatMaskText, FillsTheMaskWithTheTypedCharacters)
{
    struct Case {
        const char *label, *mask, *text, *expected;
    };
    const Case cases[] = {
        {"state registration", "000.000.000.000;0;", "123456789012", "123.456.789.012"},
        {"short value, blank blank", "000.000.000.000;0;", "1234567", "123.456.7  .   "},
        {"short value, default blank", "000.000;0", "12", "12_.___"},
        {"cnpj", "99.999.999/9999-99;0;_", "12345678000195", "12.345.678/0001-95"},
        {"literals kept in the text", "00/00;1;_", "12/34", "12/34"},
        {"escaped mask character", "\\0-00;0;", "12", "0-12"},
        {"upper case", ">LLL;0;", "abc", "ABC"},
        {"no sections", "(00)", "45", "(45)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatMaskText(c.mask, c.text), QString(c.expected)) << c.label;
}

// The pictures use a dot for decimals and a comma for thousands, while the expected texts show the
// process's own signs the other way round.
TEST(ValueText, EachTypeThroughItsFormat)
{
    struct Case {
        const char *label;
        Variant value;
        const char *format, *expected;
    };
    // 2.675 must give 2,68: a binary double holds it slightly low and would round to 2,67. In the
    // date picture nn stands for minutes, since mm is the month. Null and blob values print as
    // empty text.
    const Case cases[] = {
        {"null", Variant(), "#,0.00", ""},
        {"integer plain", Variant(1234567), "", "1234567"},
        {"integer with picture", Variant(1234567), "#,0", "1.234.567"},
        {"decimal exact", Variant(Decimal::Parse("2.675")), "0.00", "2,68"},
        {"decimal negative section", Variant(Decimal::Parse("-10")), "#,0.00;(#,0.00)", "(10,00)"},
        {"float plain", Variant(12.5), "", "12,5"},
        {"date plain", Variant(DateTime::EncodeDate(2024, 1, 2)), "", "02/01/2024"},
        {"date time plain", Variant(DateTime::EncodeDateTime(2024, 1, 2, 8, 5, 0)), "",
         "02/01/2024 08:05:00"},
        {"date picture", Variant(DateTime::EncodeDateTime(2024, 1, 2, 8, 5, 0)), "dd/mm/yyyy h:nn",
         "02/01/2024 8:05"},
        {"text plain", Variant("abc"), "", "abc"},
        {"text masked", Variant("123456789012"), "000.000.000.000;0;", "123.456.789.012"},
        {"blob", Variant::Blob(QByteArray("xyz")), "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ValueText(c.value, c.format), QString(c.expected)) << c.label;
}

} // namespace
