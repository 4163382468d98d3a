// The order's discount and surcharge amounts, the whole-day count and the "date set" rule.
#include "directorder/ordem/regras_ordem.h"

#include <gtest/gtest.h>

using namespace vex::platform;

namespace {

// Amounts are given as text and parsed into Decimal, so no binary rounding can disturb the
// half-cent cases.
Decimal D(const char *texto)
{
    return Decimal::Parse(QString::fromLatin1(texto));
}

// The second discount is a percentage of what the first leaves. 1000.00 less 10 % leaves 900.00,
// and 5 % of that is 45.00, so 145.00 in all; with 10 as a value, 990.00 remains and the result is
// 10.00 + 49.50. For the rounding, 5 % of 0.30 is 0.015 and gives 0.02, while 2.5 % of 100.10 is
// 2.5025 and gives 2.50.
TEST(RegrasOrdem, DiscountAmounts)
{
    const struct {
        const char *s, *d, *tipo, *d2, *esperado;
    } casos[] = {
        {"1000.00", "10", "P", "0", "100.00"},
        {"1000.00", "10", "V", "0", "10.00"},
        {"1000.00", "10", "P", "5", "145.00"},
        {"1000.00", "0", "P", "5", "50.00"},
        {"1000.00", "10", "V", "5", "59.50"},
        // half a cent goes away from zero
        {"0.50", "1", "P", "0", "0.01"},
        {"100.10", "2.5", "P", "0", "2.50"},
        {"0.30", "5", "P", "0", "0.02"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ValorDesconto(D(c.s), D(c.d), QString::fromLatin1(c.tipo), D(c.d2)), D(c.esperado))
            << c.s << " " << c.d << c.tipo << " " << c.d2;
}

TEST(RegrasOrdem, SurchargeAmounts)
{
    EXPECT_EQ(ValorAcrescimo(D("1000.00"), D("2"), "P"), D("20.00"));
    EXPECT_EQ(ValorAcrescimo(D("1000.00"), D("2"), "V"), D("2.00"));
    EXPECT_EQ(ValorAcrescimo(D("0.50"), D("1"), "P"), D("0.01"));
}

// The time of day counts: half a day after day zero is already a date, while day zero itself is
// not.
TEST(RegrasOrdem, DateSetMeansAfterDayZero)
{
    EXPECT_FALSE(DataPreenchida(Variant()));
    EXPECT_FALSE(DataPreenchida(Variant(DateTime(0))));
    EXPECT_FALSE(DataPreenchida(Variant(DateTime(-3))));
    EXPECT_TRUE(DataPreenchida(Variant(DateTime(0.5))));
    EXPECT_TRUE(DataPreenchida(Variant(DateTime::EncodeDate(2026, 1, 1))));
}

// Null or before day 0; day 0 and any later moment are not.
TEST(RegrasOrdem, NullOrNegativeDate)
{
    // Not the opposite of DataPreenchida: day 0 is neither "set" there nor "null or negative"
    // here.
    const struct {
        Variant data;
        bool negativa;
    } casos[] = {
        {Variant(), true},
        {Variant(DateTime(-0.5)), true},
        {Variant(DateTime(-3)), true},
        {Variant(DateTime(0)), false},
        {Variant(DateTime::EncodeDate(2026, 1, 1)), false},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(DataNulaOuNegativa(caso.data), caso.negativa) << caso.data.AsString().toStdString();
}

// The fraction is cut off, not rounded (3.6 gives 3 and 0.9 gives 0), and the sign is dropped, so
// two days back also count as 2.
TEST(RegrasOrdem, WholeDaysBothWays)
{
    const DateTime agora = DateTime::EncodeDateTime(2026, 3, 10, 12, 0, 0);
    EXPECT_EQ(DiasInteirosEntre(agora, agora + 3.6), 3);
    EXPECT_EQ(DiasInteirosEntre(agora, agora - 2), 2);
    EXPECT_EQ(DiasInteirosEntre(agora, agora + 0.9), 0);
}

} // namespace
