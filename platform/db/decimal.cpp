/*
 * Does exact decimal arithmetic on a 128-bit integer coefficient and a power-of-ten scale, so
 * 12.50 is 1250 at scale 2. Text and doubles enter through ParseChars, and results are built by
 * FromParts, which refuses a magnitude of 10^38 or more and a scale outside 0..38. Addition and
 * comparison first bring both operands to one scale with Align. When a result has too many digits,
 * fractional digits are rounded away first, and ConvertError is thrown once the integer part
 * itself does not fit.
 */
#include "platform/db/decimal.h"

#include "platform/db/errors.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace vex::platform {

namespace {

using i128 = __int128;

// Holds 10^0 to 10^38, the largest power of ten that fits a signed 128-bit integer; an index above
// 38 is out of bounds.
constexpr std::array<i128, 39> MakePowers()
{
    std::array<i128, 39> p{};
    p[0] = 1;
    for (int i = 1; i < 39; ++i)
        p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<i128, 39> Pow10 = MakePowers();
constexpr i128 Limit = Pow10[38]; // coefficients stay below 10^38 in magnitude

i128 Abs(i128 v)
{
    return v < 0 ? -v : v;
}

[[noreturn]] void Overflow()
{
    throw ConvertError(QStringLiteral("Numeric value out of range (more than 38 digits)"));
}

// Divides rounding half away from zero.
i128 DivRoundHalfUp(i128 n, i128 d)
{
    i128 q = n / d;
    i128 r = n % d;
    // The quotient is cut toward zero, so it may be 0 and carry no sign; the direction of the
    // rounding comes from the operands. -7 / 10 gives 0 and is then moved to -1.
    if (Abs(r) * 2 >= Abs(d))
        q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

std::string CoefficientDigits(i128 v)
{
    if (v == 0)
        return "0";
    std::string s;
    bool negative = v < 0;
    i128 a = negative ? -v : v;
    while (a > 0) {
        // Digits come out lowest first, so the sign is appended last and the whole string is
        // reversed.
        s.push_back(char('0' + int(a % 10)));
        a /= 10;
    }
    if (negative)
        s.push_back('-');
    return std::string(s.rbegin(), s.rend());
}

// Reads [sign] digits [. digits] [e [sign] digits]; rounds away fractional digits beyond 38.
std::optional<Decimal> ParseChars(const char *p, const char *end, bool allowExponent)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    while (end > p && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    if (p == end)
        return std::nullopt;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    i128 coef = 0;
    int digits = 0;  // significant digits taken into coef
    int scale = 0;   // digits after the point taken into coef
    int dropped = 0; // integer digits that did not fit (overflow)
    bool any = false;
    bool seenPoint = false;
    int roundDigit = -1; // first fractional digit dropped, for rounding
    for (; p < end; ++p) {
        char c = *p;
        if (c >= '0' && c <= '9') {
            any = true;
            // Leading zeros before the point use up none of the 38 digits. Zeros right after the
            // point do not count as digits either, but they raise the scale: "0.05" ends as 5 at
            // scale 2.
            if (coef == 0 && c == '0' && !seenPoint)
                continue; // leading zeros
            if (digits < Decimal::MaxDigits) {
                coef = coef * 10 + (c - '0');
                if (coef != 0)
                    ++digits;
                if (seenPoint)
                    ++scale;
            } else if (seenPoint) {
                // The first dropped digit alone decides the rounding, because half or more of the
                // last kept place means a digit of 5 or above.
                if (roundDigit < 0)
                    roundDigit = c - '0';
            } else {
                ++dropped;
            }
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    // Too many integer digits throw, even when the call came from TryParse; nullopt is kept for
    // text that is not a number.
    if (dropped > 0)
        Overflow();
    if (!any)
        return std::nullopt;
    int exponent = 0;
    if (p < end) {
        if (!allowExponent || (*p != 'e' && *p != 'E'))
            return std::nullopt;
        ++p;
        int value = 0;
        // from_chars does not accept a leading '+', which to_chars writes in forms such as
        // "1e+23", so it is skipped here.
        auto [ptr, ec] = std::from_chars(p + (p < end && *p == '+' ? 1 : 0), end, value);
        if (ec != std::errc() || ptr != end)
            return std::nullopt;
        exponent = value;
    }
    if (roundDigit >= 5)
        coef += 1; // half away from zero on the magnitude
    // Rounding up 38 nines gives exactly 10^38; dividing by 10 loses nothing and brings the
    // coefficient back into range.
    if (coef >= Limit) {
        coef /= 10;
        --scale;
    }
    scale -= exponent;
    // A positive exponent can leave the scale negative, which FromParts refuses, so the
    // coefficient is multiplied up: 1e+23 goes from 1 at scale -23 to 10^23 at scale 0.
    while (scale < 0) {
        if (coef != 0 && Abs(coef) >= Limit / 10)
            Overflow();
        coef *= 10;
        ++scale;
    }
    // Digits beyond the largest scale are rounded off, so 1e-40 becomes 0.
    while (scale > Decimal::MaxScale) {
        coef = DivRoundHalfUp(coef, 10);
        --scale;
    }
    return Decimal::FromParts(negative ? -coef : coef, scale);
}

// Brings both coefficients to the larger scale; false when that overflows.
bool Align(const Decimal &a, const Decimal &b, i128 &ca, i128 &cb, int &scale)
{
    // Only the operand with the smaller scale is multiplied: 1.5 and 0.25 become 150 and 25 at
    // scale 2. After a false return the coefficients must not be used.
    scale = std::max(a.Scale(), b.Scale());
    ca = a.Coefficient();
    cb = b.Coefficient();
    int da = scale - a.Scale(), db = scale - b.Scale();
    if (da > 0 && __builtin_mul_overflow(ca, Pow10[da], &ca))
        return false;
    if (db > 0 && __builtin_mul_overflow(cb, Pow10[db], &cb))
        return false;
    return true;
}

} // namespace

void Decimal::OutOfRange()
{
    Overflow();
}

Decimal Decimal::Parse(const QString &text)
{
    auto value = TryParse(text);
    if (!value)
        throw ConvertError(QStringLiteral("'%1' is not a valid decimal value").arg(text));
    return *value;
}

std::optional<Decimal> Decimal::TryParse(const QString &text)
{
    QByteArray bytes = text.toLatin1();
    return TryParse(bytes.constData(), int(bytes.size()));
}

std::optional<Decimal> Decimal::TryParse(const char *text, int length)
{
    return ParseChars(text, text + length, false);
}

Decimal Decimal::FromDouble(double value)
{
    // Infinity and NaN have no decimal form and are refused before they are turned into text.
    if (!std::isfinite(value))
        throw ConvertError(QStringLiteral("'%1' is not a valid decimal value").arg(value));
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The shortest text of a double may use an exponent, so it is allowed here, unlike in
    // TryParse.
    auto d = ParseChars(buffer, end, true);
    if (!d)
        Overflow();
    return *d;
}

bool Decimal::IsInteger() const
{
    return scale_ == 0 || coefficient_ % Pow10[scale_] == 0;
}

double Decimal::ToDouble() const
{
    // Integers below 2^53 and powers of ten up to 10^22 are exact as doubles, so the single
    // division rounds just once. Other values go through text.
    constexpr i128 Exact = i128(1) << 53;
    if (Abs(coefficient_) < Exact && scale_ <= 22)
        return double(coefficient_) / double(Pow10[scale_]);
    std::string s = ToString().toStdString();
    return std::strtod(s.c_str(), nullptr);
}

long long Decimal::ToInt64() const
{
    i128 q = coefficient_ / Pow10[scale_];
    i128 r = coefficient_ % Pow10[scale_];
    i128 twice = Abs(r) * 2;
    // An exact half moves only an odd quotient: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    if (twice > Pow10[scale_] || (twice == Pow10[scale_] && (q % 2 != 0)))
        q += coefficient_ < 0 ? -1 : 1;
    if (q > std::numeric_limits<long long>::max() || q < std::numeric_limits<long long>::min())
        throw ConvertError(QStringLiteral("'%1' is out of the integer range").arg(ToString()));
    return static_cast<long long>(q);
}

QString Decimal::ToString() const
{
    std::string digits = CoefficientDigits(Abs(coefficient_));
    if (scale_ > 0) {
        // Pads with zeros so that a digit stands before the point: 5 at scale 3 becomes "0005",
        // then "0.005". The sign is added afterwards, or it would end up among the zeros.
        if (int(digits.size()) <= scale_)
            digits.insert(0, std::string(scale_ - digits.size() + 1, '0'));
        digits.insert(digits.size() - scale_, 1, '.');
    }
    if (coefficient_ < 0)
        digits.insert(0, 1, '-');
    return QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

QString Decimal::ToNormalizedString() const
{
    return Normalized().ToString();
}

Decimal Decimal::Round(int scale) const
{
    // Asking for more digits than the value has returns it unchanged, without padding zeros. A
    // negative scale counts as 0, so tens and hundreds are not rounded.
    if (scale >= scale_)
        return *this;
    if (scale < 0)
        scale = 0;
    return FromParts(DivRoundHalfUp(coefficient_, Pow10[scale_ - scale]), scale);
}

Decimal Decimal::Truncate(int scale) const
{
    if (scale >= scale_)
        return *this;
    if (scale < 0)
        scale = 0;
    // Integer division cuts toward zero, so -2.79 at one digit gives -2.7.
    return FromParts(coefficient_ / Pow10[scale_ - scale], scale);
}

Decimal Decimal::Normalized() const
{
    Decimal d = *this;
    // Stops at scale 0, so 10.00 becomes 10 while the zeros of 100 stay.
    while (d.scale_ > 0 && d.coefficient_ % 10 == 0) {
        d.coefficient_ /= 10;
        --d.scale_;
    }
    return d;
}

Decimal Decimal::operator-() const
{
    return FromParts(-coefficient_, scale_);
}

Decimal Decimal::operator+(const Decimal &other) const
{
    i128 a, b, sum;
    int scale;
    Decimal x = *this, y = other;
    // Too many digits at the larger scale: drop fractional digits of the finer operand until
    // both fit (equal scales always align).
    while (!Align(x, y, a, b, scale)) {
        if (x.scale_ > y.scale_)
            x = x.Round(x.scale_ - 1);
        else
            y = y.Round(y.scale_ - 1);
    }
    if (__builtin_add_overflow(a, b, &sum))
        Overflow();
    // The sum fits 128 bits, so it is below 1.8 * 10^38 and giving up one fractional digit is
    // enough.
    if (Abs(sum) >= Limit) {
        if (scale == 0)
            Overflow();
        return FromParts(DivRoundHalfUp(sum, 10), scale - 1);
    }
    return FromParts(sum, scale);
}

Decimal Decimal::operator-(const Decimal &other) const
{
    return *this + (-other);
}

Decimal Decimal::operator*(const Decimal &other) const
{
    // Trailing zeros are dropped to keep the product small, so the result's scale follows the
    // normalized operands: 2.50 * 4.00 is 25 * 4 at scale 1, or 10.0.
    Decimal a = Normalized(), b = other.Normalized();
    i128 product;
    int scale = a.scale_ + b.scale_;
    if (__builtin_mul_overflow(a.coefficient_, b.coefficient_, &product)) {
        // Reduce precision of the operands' fractions until the product fits.
        for (int cut = 1; cut <= 38; ++cut) {
            // Each round cuts from the full operands, not from the previous cut, so rounding
            // errors do not build up.
            Decimal ra = a.Round(std::max(0, a.scale_ - cut));
            Decimal rb = b.Round(std::max(0, b.scale_ - cut));
            if (!__builtin_mul_overflow(ra.coefficient_, rb.coefficient_, &product)) {
                scale = ra.scale_ + rb.scale_;
                break;
            }
            if (ra.scale_ == 0 && rb.scale_ == 0)
                Overflow();
        }
    }
    while (scale > MaxScale || Abs(product) >= Limit) {
        if (scale == 0)
            Overflow();
        product = DivRoundHalfUp(product, 10);
        --scale;
    }
    return FromParts(product, scale);
}

Decimal Decimal::Divide(const Decimal &divisor, int scale) const
{
    if (divisor.IsZero())
        throw ConvertError(QStringLiteral("Division by zero"));
    scale = std::clamp(scale, 0, MaxScale);
    // result = (c1 / 10^s1) / (c2 / 10^s2) = c1 * 10^(s2 - s1 + scale) / c2, at `scale` digits.
    int shift = divisor.scale_ - scale_ + scale;
    i128 numerator = coefficient_, denominator = divisor.coefficient_;
    while (shift > 0) {
        // The shift can exceed 38, the last power in the table, so it is applied in steps. For
        // 12.50 / 0.5 at scale 2 the shift is 1, and 12500 / 5 gives 2500, or 25.00.
        int step = std::min(shift, 38);
        if (__builtin_mul_overflow(numerator, Pow10[step], &numerator)) {
            // Fall back to floating point for quotients beyond the exact range.
            return FromDouble(ToDouble() / divisor.ToDouble()).Round(scale);
        }
        shift -= step;
    }
    while (shift < 0) {
        int step = std::min(-shift, 38);
        if (__builtin_mul_overflow(denominator, Pow10[step], &denominator))
            return FromParts(0, scale);
        shift += step;
    }
    i128 q = DivRoundHalfUp(numerator, denominator);
    // A quotient with too many digits gives up fractional ones, so the result can have a smaller
    // scale than requested.
    while (Abs(q) >= Limit && scale > 0) {
        q = DivRoundHalfUp(q, 10);
        --scale;
    }
    return FromParts(q, scale);
}

std::strong_ordering Decimal::operator<=>(const Decimal &other) const
{
    bool na = coefficient_ < 0, nb = other.coefficient_ < 0;
    if (na != nb)
        return na ? std::strong_ordering::less : std::strong_ordering::greater;
    i128 a, b;
    int scale;
    // Equal values at different scales compare equal: 2.5 is aligned to 2.50 first.
    if (Align(*this, other, a, b, scale))
        return a <=> b;
    // Alignment overflowed: the operand that needed scaling up is the larger in magnitude.
    bool thisLarger = scale_ < other.scale_;
    // Among negative numbers the one larger in magnitude is the smaller.
    if (na)
        thisLarger = !thisLarger;
    return thisLarger ? std::strong_ordering::greater : std::strong_ordering::less;
}

} // namespace vex::platform
