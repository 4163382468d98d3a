#include "platform/db/server_numeric.h"

#include <algorithm>
#include <array>

namespace vex::platform {

namespace {

// The server holds a number as base-10000 digits: the weight of the first one (10000^weight)
// and the digit itself; 0 and 0 for zero.
struct LeadingDigit {
    int weight = 0;
    int digit = 0;
};

// 10^k for k up to 38, the most digits a coefficient holds.
unsigned __int128 PowerOfTen(int k)
{
    static const auto table = [] {
        std::array<unsigned __int128, 39> t{};
        t[0] = 1;
        for (size_t i = 1; i < t.size(); ++i)
            t[i] = t[i - 1] * 10;
        return t;
    }();
    return table[size_t(k)];
}

LeadingDigit Leading(const Decimal &value)
{
    if (value.IsZero())
        return {};
    unsigned __int128 c = value.IsNegative() ? -value.Coefficient() : value.Coefficient();
    int digits = 1;
    while (digits < 39 && c >= PowerOfTen(digits))
        ++digits;
    const int exponent = digits - 1 - value.Scale(); // the first decimal digit's power of ten
    const int weight = exponent >= 0 ? exponent / 4 : -((-exponent + 3) / 4);
    // Decimal digits of c below 10000^weight: from -3 up to digits - 1.
    const int below = 4 * weight + value.Scale();
    if (below > 0)
        c /= PowerOfTen(below);
    else if (below < 0)
        c *= PowerOfTen(-below);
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
