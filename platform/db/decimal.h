#pragma once
// An exact decimal number: what `numeric` columns hold (money, quantities, percentages), so that
// sums that must match (instalments adding up to 100%) compare exactly.
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace vex::platform {

class Decimal {
public:
    static constexpr int MaxDigits = 38; // significant digits held exactly
    static constexpr int MaxScale = 38;

    Decimal() = default;
    Decimal(int value) : coefficient_(value) {}
    Decimal(long long value) : coefficient_(value) {}
    Decimal(long value) : coefficient_(value) {}
    // The value `coefficient` × 10^-scale; throws ConvertError when out of range. Inline: every
    // numeric value a dataset reads back is built here.
    static Decimal FromParts(__int128 coefficient, int scale)
    {
        if (scale < 0 || scale > MaxScale || coefficient >= Limit || coefficient <= -Limit)
            OutOfRange();
        Decimal d;
        d.coefficient_ = coefficient;
        d.scale_ = scale;
        return d;
    }
    // Canonical text with '.' as the decimal point ("-12.50", "3", "1e3" is refused).
    static Decimal Parse(const QString &text);
    static std::optional<Decimal> TryParse(const QString &text);
    static std::optional<Decimal> TryParse(const char *text, int length);
    // The shortest decimal that reads back as the same double (0.1 gives 0.1, not 0.1000…055).
    static Decimal FromDouble(double value);

    __int128 Coefficient() const { return coefficient_; }
    int Scale() const { return scale_; }
    bool IsZero() const { return coefficient_ == 0; }
    bool IsNegative() const { return coefficient_ < 0; }
    bool IsInteger() const;

    double ToDouble() const;
    // Rounds half to even, as integer conversions of the desktop toolkit do; throws when out of
    // the 64-bit range.
    long long ToInt64() const;
    // Canonical text with '.' and without exponent; keeps the scale ("12.50").
    QString ToString() const;
    // Canonical text without trailing fractional zeros ("12.5", "10").
    QString ToNormalizedString() const;

    // Rounds half away from zero to `scale` digits (Oracle's ROUND).
    Decimal Round(int scale) const;
    // Cuts to `scale` digits (Oracle's TRUNC).
    Decimal Truncate(int scale) const;
    // Drops trailing fractional zeros.
    Decimal Normalized() const;

    Decimal operator-() const;
    Decimal operator+(const Decimal &other) const;
    Decimal operator-(const Decimal &other) const;
    Decimal operator*(const Decimal &other) const;
    // Quotient rounded half away from zero to `scale` digits; throws ConvertError on zero divisor.
    Decimal Divide(const Decimal &divisor, int scale = 16) const;
    Decimal &operator+=(const Decimal &other) { return *this = *this + other; }
    Decimal &operator-=(const Decimal &other) { return *this = *this - other; }

    std::strong_ordering operator<=>(const Decimal &other) const;
    bool operator==(const Decimal &other) const { return (*this <=> other) == 0; }

private:
    // 10^38: coefficients stay below it in magnitude.
    static constexpr __int128 Limit = [] {
        __int128 p = 1;
        for (int i = 0; i < MaxDigits; ++i)
            p *= 10;
        return p;
    }();
    [[noreturn]] static void OutOfRange();

    __int128 coefficient_ = 0;
    int scale_ = 0;
};

} // namespace vex::platform
