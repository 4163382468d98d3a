#include "core/routines/rotinas.h"

#include <gtest/gtest.h>

using vex::platform::DateTime;

namespace {

struct CasoHora {
    const char *rotulo;
    const char *texto;
    int horas;
    int minutos; // the expected time is horas / 24 + minutos / 1440; 0 and 0 when refused
};

// Hours are characters 1-2 and minutes 4-5; whatever sits in between is not looked at, and a part
// that is not a whole number makes the whole time 0.
const CasoHora casosHora[] = {
    {"morning", "08:30", 8, 30},
    {"last minute of the day", "23:59", 23, 59},
    {"midnight", "00:00", 0, 0},
    {"separator not looked at", "12h45", 12, 45},
    {"one-digit hour shifts the parts", "8:30", 0, 0},
    {"letters", "ab:cd", 0, 0},
    {"empty", "", 0, 0},
    {"minutes missing", "08", 0, 0},
    {"one minute digit", "08:3", 8, 3},
    {"leading blank in the hour", " 8:30", 8, 30},
    {"blank inside the minutes", "08:3 ", 0, 0},
    {"more than 24 hours", "30:00", 30, 0},
    {"text after the minutes ignored", "10:15:59", 10, 15},
};

class ConverteHoraTextoTest : public testing::TestWithParam<CasoHora> {};

TEST_P(ConverteHoraTextoTest, ReadsHoursAndMinutesByPosition)
{
    const CasoHora &caso = GetParam();
    EXPECT_DOUBLE_EQ(ConverteHoraTexto(QString::fromUtf8(caso.texto)).Value(),
                     caso.horas / 24.0 + caso.minutos / 1440.0);
}

INSTANTIATE_TEST_SUITE_P(Textos, ConverteHoraTextoTest, testing::ValuesIn(casosHora),
                         [](const auto &info) {
                             std::string nome;
                             for (const char *c = info.param.rotulo; *c; ++c)
                                 nome += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return nome;
                         });

// 08:30 is 8.5 / 24 of a day, the value the parameters screens store for hours typed as text.
TEST(ConverteHoraTexto, HalfPastEightIsEightAndAHalfTwentyFourths)
{
    EXPECT_DOUBLE_EQ(ConverteHoraTexto("08:30").Value(), 8.5 / 24);
}

struct CasoData {
    const char *rotulo;
    DateTime valor;
    TDataHoraDecodificada esperado;
};

// The split keeps every field, milliseconds included, and handles the days around the epoch.
TEST(DecodificaDataHora, SplitsEveryCalendarField)
{
    const CasoData casos[] = {
        {"date and time with milliseconds",
         DateTime::EncodeDateTime(2024, 2, 29, 13, 45, 30, 250),
         {2024, 2, 29, 13, 45, 30, 250}},
        {"midnight", DateTime::EncodeDate(2023, 12, 31), {2023, 12, 31, 0, 0, 0, 0}},
        {"last millisecond of a day",
         DateTime::EncodeDateTime(2023, 1, 1, 23, 59, 59, 999),
         {2023, 1, 1, 23, 59, 59, 999}},
        {"day zero", DateTime(0.0), {1899, 12, 30, 0, 0, 0, 0}},
        {"noon of day one", DateTime(1.5), {1899, 12, 31, 12, 0, 0, 0}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        EXPECT_EQ(DecodificaDataHora(caso.valor), caso.esperado);
    }
}

} // namespace
