// The server's numeric division computed on the client: the same digits and the same scale as
// the server's own quotient, for operands near to and far from each other.
#include "tests/platform/db/db_fixture.h"

#include "platform/db/server_numeric.h"

using namespace vex::platform;
using vex::test::DbTest;

using ServerNumericTest = DbTest;

TEST_F(ServerNumericTest, QuotientsAsTheServerGivesThem)
{
    struct Caso {
        const char *dividendo;
        const char *divisor;
    };
    const Caso casos[] = {
        {"4000.00", "80.00"},
        {"1", "3"},
        {"1000000", "3"},
        {"0.01", "123456789.12"},
        {"123456789.12", "0.01"},
        {"-5", "7"},
        {"9999", "10000"},
        {"10000", "9999"},
        {"1", "10000"},
        {"5", "0.0005"},
        {"12345678901234", "0.07"},
        {"2", "2.0000000001"},
        {"7777.7700", "3.00"},
        {"0", "3.5"},
        {"100000.01", "99999.99"},
        {"1234.5678", "0.000012"},
    };
    for (const Caso &c : casos) {
        const Decimal a = Decimal::Parse(QString::fromLatin1(c.dividendo));
        const Decimal b = Decimal::Parse(QString::fromLatin1(c.divisor));
        const std::string servidor = Server(std::string("SELECT CAST('") + c.dividendo +
                                            "' AS numeric) / CAST('" + c.divisor + "' AS numeric)");
        EXPECT_EQ(ServerQuotient(a, a.Scale(), b, b.Scale()).ToString().toStdString(), servidor)
            << c.dividendo << " / " << c.divisor;
    }
}

// A product's scale is the sum of its factors' even when its trailing digits are zeros: the
// quotient keeps at least that many decimals, as the server's does.
TEST_F(ServerNumericTest, TheDividendsScaleAsTheServerHoldsIt)
{
    const Decimal a = Decimal::Parse("123456789012.34") * Decimal(100);
    const std::string servidor =
        Server("SELECT CAST('123456789012.34' AS numeric) * 100 / CAST('0.5' AS numeric)");
    EXPECT_EQ(ServerQuotient(a, 2, Decimal::Parse("0.5"), 1).ToString().toStdString(), servidor);
}
