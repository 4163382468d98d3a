#include "platform/db/server_numeric.h"

#include <algorithm>

namespace vex::platform {

namespace {

// The server holds a number as base-10000 digits: the weight of the first one (10000^weight)
// and the digit itself; 0 and 0 for zero.
struct LeadingDigit {
    int weight = 0;
    int digit = 0;
};

LeadingDigit Leading(const Decimal &value)
{
    if (value.IsZero())
        return {};
    unsigned __int128 c = value.IsNegative() ? -value.Coefficient() : value.Coefficient();
    int digits = 0;
    for (unsigned __int128 rest = c; rest > 0; rest /= 10)
        ++digits;
    const int exponent = digits - 1 - value.Scale(); // the first decimal digit's power of ten
    const int weight = exponent >= 0 ? exponent / 4 : -((-exponent + 3) / 4);
    int below = 4 * weight + value.Scale(); // decimal digits of c below 10000^weight
    for (; below > 0; --below)
        c /= 10;
    for (; below < 0; ++below)
        c *= 10;
    return {weight, int(c)};
}

} // namespace

int ServerQuotientScale(const Decimal &dividend, int dividendScale, const Decimal &divisor,
                        int divisorScale)
{
    constexpr int MinSignificantDigits = 16, DigitsPerWeight = 4, MaxDisplayScale = 1000;
    const LeadingDigit a = Leading(dividend), b = Leading(divisor);
    int weight = a.weight - b.weight;
    if (a.digit <= b.digit)
        --weight;
    int scale = MinSignificantDigits - weight * DigitsPerWeight;
    scale = std::max({scale, dividendScale, divisorScale, 0});
    return std::min(scale, MaxDisplayScale);
}

Decimal ServerQuotient(const Decimal &dividend, int dividendScale, const Decimal &divisor,
                       int divisorScale)
{
    return dividend.Divide(divisor,
                           ServerQuotientScale(dividend, dividendScale, divisor, divisorScale));
}

} // namespace vex::platform
