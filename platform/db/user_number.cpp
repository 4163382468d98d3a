/*
 * Turns typed text into a Decimal by rewriting it in one plain form: sign, digits, a dot and the
 * fraction. ReadUserNumber takes off the sign, splits the text at the decimal separator and has
 * IntegerDigits check and remove the grouping; Decimal::TryParse then reads the result. With a
 * decimal comma and grouping dots, "-1.234,50" reaches it as "-1234.50".
 */
#include "platform/db/user_number.h"

#include "platform/db/format.h"

namespace vex::platform {

namespace {

bool AllDigits(QStringView text)
{
    // Only ASCII digits pass; QChar::isDigit would also accept digits of other scripts.
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The digits of an integer part written with grouping: "1.234.567" (the first group one to three
// digits, every other exactly three) or without any.
std::optional<QString> IntegerDigits(QStringView text, QChar group)
{
    if (!text.contains(group))
        return AllDigits(text) ? std::optional<QString>(text.toString()) : std::nullopt;
    const auto groups = text.split(group);
    QString digits;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView g = groups[i];
        // With a dot as group, "12.345.678" gives "12345678", while "1234.567" and "1.23.456" are
        // refused.
        const bool sized = i == 0 ? g.size() >= 1 && g.size() <= 3 : g.size() == 3;
        if (!sized || !AllDigits(g))
            return std::nullopt;
        digits += g;
    }
    return digits;
}

} // namespace

std::optional<Decimal> ReadUserNumber(const QString &text, QChar decimalSeparator,
                                      QChar groupSeparator)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t = t.mid(1).trimmed();
    }
    if (t.isEmpty())
        return std::nullopt;
    // A lone dot where the dot groups thousands is the decimal point users of spreadsheets type.
    if (groupSeparator == u'.' && !t.contains(decimalSeparator) && t.count(u'.') == 1)
        t.replace(u'.', decimalSeparator);
    // By now a lone grouping dot has become the decimal separator, so "1.234" reads as 1.234, but
    // "1.234.567" keeps its dots as grouping.
    if (t.count(decimalSeparator) > 1)
        return std::nullopt;
    const qsizetype point = t.indexOf(decimalSeparator);
    const QStringView whole = point < 0 ? QStringView(t) : QStringView(t).left(point);
    const QStringView fraction = point < 0 ? QStringView() : QStringView(t).mid(point + 1);
    std::optional<QString> digits =
        whole.isEmpty() && point >= 0 ? QString(u'0') : IntegerDigits(whole, groupSeparator);
    // ",5" has got a whole part of 0 and "5," passes with no fraction; a separator alone is
    // refused.
    if (!digits || (point >= 0 && !fraction.isEmpty() && !AllDigits(fraction)) ||
        (point >= 0 && fraction.isEmpty() && whole.isEmpty()))
        return std::nullopt;
    QString canonical = (negative ? QStringLiteral("-") : QString()) + *digits;
    if (!fraction.isEmpty())
        canonical += u'.' + fraction.toString();
    return Decimal::TryParse(canonical);
}

std::optional<Decimal> ReadUserNumber(const QString &text)
{
    const FormatSettings &process = ProcessFormat();
    return ReadUserNumber(text, process.DecimalSeparator, process.ThousandSeparator);
}

int DecimalPlaces(const Decimal &value)
{
    return value.Normalized().Scale();
}

} // namespace vex::platform
