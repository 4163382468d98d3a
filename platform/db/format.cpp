/*
 * Converts numbers, dates and times to text and back, with separators, names and default pictures
 * taken from one process-wide FormatSettings. A number goes through FormatDecimal, which gets the
 * parsed picture from ParsedFormat, picks a section and has FormatWithSection write the digits.
 * Dates go through FormatDateTime, which calls itself for composite codes such as "c". For
 * reading, the Try functions return nullopt on bad text and the StrTo functions wrap them and
 * throw. Only the store of parsed pictures is locked; the settings are read without a lock, so
 * they should be set before other threads convert.
 */
#include "platform/db/format.h"

#include "platform/db/errors.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <mutex>
#include <vector>

namespace vex::platform {

FormatSettings &ProcessFormat()
{
    // Built on the first call and returned by reference, so a change made through it is seen by
    // the next conversion.
    static FormatSettings settings;
    return settings;
}

namespace {

// ---- numbers -------------------------------------------------------------------------------

struct NumberSection {
    // Only literals and digit counts are kept, no separators, so parsed formats stay valid when
    // the settings change. "#,##0.00" gives minInt 1, thousands set, minFrac 2 and maxFrac 2.
    QString prefix, suffix;
    int minInt = 0;
    bool thousands = false;
    int minFrac = 0, maxFrac = 0;
};

// Splits at ';' outside quotes.
QStringList SplitSections(const QString &format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        // A null QChar means no quote is open. Quote marks stay in the section text because
        // ParseSection has to interpret them again.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last section has no ';' after it. An empty format thus still yields one empty section.
    sections << current;
    return sections;
}

NumberSection ParseSection(const QString &text)
{
    NumberSection s;
    // Parsing moves one way: before the number, inside it, after it. Once it has ended, '0', '#',
    // '.' and ',' are plain text, so "0 x 0" has one digit place and the suffix " x 0".
    bool inNumber = false, afterNumber = false, afterPoint = false;
    int lastZeroInFrac = 0, fracCount = 0;
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (inNumber || afterNumber ? s.suffix : s.prefix) += c;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            // A quote ends the number even when nothing is inside it, while one that comes before
            // the first digit place only adds to the prefix.
            if (inNumber)
                afterNumber = true, inNumber = false;
            continue;
        }
        bool formatChar = c == u'0' || c == u'#' || c == u'.' || c == u',';
        if (formatChar && !afterNumber) {
            inNumber = true;
            if (c == u'.') {
                afterPoint = true;
            } else if (c == u',') {
                if (!afterPoint)
                    s.thousands = true;
            } else if (afterPoint) {
                ++fracCount;
                if (c == u'0')
                    lastZeroInFrac = fracCount;
            } else if (c == u'0') {
                ++s.minInt;
            }
            continue;
        }
        if (inNumber)
            afterNumber = true, inNumber = false;
        (afterNumber ? s.suffix : s.prefix) += c;
    }
    s.maxFrac = fracCount;
    // Each place up to the last '0' after the point must be shown: "0.0#0#" gives minFrac 3 and
    // maxFrac 4.
    s.minFrac = lastZeroInFrac;
    return s;
}

// A number format's sections (positive, negative, zero), each marked whether the format gives it.
struct ParsedNumberFormat {
    std::array<NumberSection, 3> sections;
    std::array<bool, 3> given{};
};

ParsedNumberFormat ParseFormat(const QString &format)
{
    ParsedNumberFormat parsed;
    const QStringList sections = SplitSections(format);
    for (qsizetype i = 0; i < sections.size() && i < 3; ++i) {
        // An empty section counts as not given and FormatDecimal falls back to the first. With
        // "0.00;;-", -5 gives "-5,00" and zero gives "-" under the default separators. Sections
        // past the third are ignored.
        parsed.given[size_t(i)] = !sections[i].isEmpty();
        parsed.sections[size_t(i)] = ParseSection(sections[i]);
    }
    return parsed;
}

// A format parsed once and kept where it is for the life of the process: the same few formats
// are applied to every number cell, read in place rather than copied. They are few, so they are
// found by comparing them, newest first; past MaxKept different formats the others are parsed
// each time (into `own`).
const ParsedNumberFormat &ParsedFormat(const QString &format, ParsedNumberFormat &own)
{
    struct Parsed {
        QString format;
        ParsedNumberFormat parsed;
    };
    constexpr std::size_t MaxKept = 256;
    static std::mutex lock;
    static std::deque<Parsed> kept; // a deque: an entry stays where it is as others are added
    {
        // Held for both the search and the insertion, so two threads cannot add the same format
        // twice. The reference is used after the lock is released, which works because entries are
        // never changed or removed.
        const std::lock_guard<std::mutex> guard(lock);
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            if (it->format == format)
                return it->parsed;
        if (kept.size() < MaxKept)
            return kept.emplace_back(Parsed{format, ParseFormat(format)}).parsed;
    }
    // The result now lives in the caller's object, which must outlast the returned reference.
    own = ParseFormat(format);
    return own;
}

// A number in one section of a format: written straight from the rounded coefficient's digits
// into one string (this runs for every number cell a grid shows or measures).
QString FormatWithSection(const NumberSection &s, const Decimal &magnitude, bool negative)
{
    const FormatSettings &fs = ProcessFormat();
    // Rounding comes before any digit is taken, so a carry reaches the whole part: 9.996 with two
    // places becomes 10.00.
    const Decimal rounded = magnitude.Round(s.maxFrac);
    const __int128 coefficient = rounded.Coefficient();
    // Negated as unsigned, because the lowest 128-bit value has no positive counterpart in the
    // signed type.
    unsigned __int128 rest =
        coefficient < 0 ? -static_cast<unsigned __int128>(coefficient) : coefficient;
    // The digits, least significant first, with zeros before them up to one whole digit.
    char digits[64];
    int count = 0;
    // Runs at least once so that zero produces a digit. A 128-bit number has at most 39 digits.
    do {
        digits[count++] = char('0' + int(rest % 10));
        rest /= 10;
    } while (rest > 0);
    const int scale = std::max(rounded.Scale(), 0);
    // 0.05 has coefficient 5 and scale 2, so "5" grows to three digits: two for the fraction and
    // one whole zero.
    while (count <= scale)
        digits[count++] = '0';
    // The fraction: its digits, most significant first, padded with zeros to the most the section
    // shows, then its trailing zeros dropped down to the fewest it shows.
    QVarLengthArray<char, 64> fraction;
    for (int i = scale - 1; i >= 0; --i)
        fraction.push_back(digits[i]);
    while (fraction.size() < s.maxFrac)
        fraction.push_back('0');
    qsizetype length = fraction.size();
    // With "0.0#", 1.50 starts with the fraction "50" and ends as "1,5"; the first place stays
    // even when it is zero.
    while (length > s.minFrac && fraction[length - 1] == '0')
        --length;
    const int integer = count - scale; // at least one digit
    // A lone whole zero is dropped when the picture demands no whole digit: 0.5 with "#.00" gives
    // ",50".
    const bool bareZero = integer == 1 && digits[count - 1] == '0' && s.minInt == 0;
    const int integerShown = bareZero ? 0 : integer;
    // "000" with 7 needs two zeros in front and gives "007".
    const int leadingZeros = std::max(s.minInt - integerShown, 0);
    const int integerTotal = integerShown + leadingZeros;

    // Written into one buffer, the string made once from it.
    QVarLengthArray<char16_t, 64> out;
    const auto append = [&out](const QString &text) {
        out.append(reinterpret_cast<const char16_t *>(text.constData()), text.size());
    };
    // The sign goes before the prefix: -5 with "R$ 0.00" gives "-R$ 5,00".
    if (negative)
        out.push_back(u'-');
    append(s.prefix);
    for (int i = 0; i < integerTotal; ++i) {
        // Groups are counted from the right by the digits still to write: 1234567 gets a separator
        // with 6 and with 3 left. Added leading zeros are grouped too.
        if (s.thousands && i > 0 && (integerTotal - i) % 3 == 0)
            out.push_back(fs.ThousandSeparator.unicode());
        out.push_back(char16_t(i < leadingZeros ? '0' : digits[count - 1 - (i - leadingZeros)]));
    }
    // No fraction digit left means no decimal mark either, so 3 with "0.##" is "3".
    if (length > 0) {
        out.push_back(fs.DecimalSeparator.unicode());
        for (qsizetype i = 0; i < length; ++i)
            out.push_back(char16_t(fraction[i]));
    }
    append(s.suffix);
    return QString(reinterpret_cast<const QChar *>(out.constData()), out.size());
}

QString TwoDigits(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}

// Two-digit years: the century that puts the year within 50 years before now at most.
int ExpandYear(int year, int digits)
{
    // Decided by the digits typed, not the value, so "0099" stays the year 99.
    if (digits > 2)
        return year;
    int now = QDate::currentDate().year();
    int threshold = now - 50;
    // If the current year were 2030 the threshold would be 1980: 80 gives 1980, while 79 first
    // gives 1979, falls below it and becomes 2079.
    int y = (threshold / 100) * 100 + year;
    if (y < threshold)
        y += 100;
    return y;
}

std::optional<long long> ParseTime(const QString &text)
{
    QStringList parts = text.split(ProcessFormat().TimeSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    bool ok = true;
    int h = parts[0].toInt(&ok);
    if (!ok)
        return std::nullopt;
    int m = parts[1].toInt(&ok);
    if (!ok)
        return std::nullopt;
    int s = 0, ms = 0;
    if (parts.size() == 3) {
        QString sec = parts[2];
        int dot = int(sec.indexOf(u'.'));
        if (dot >= 0) {
            // The fraction is padded or cut to three digits: ".5" is 500 ms and ".1234" is 123 ms.
            // Its mark is a point whatever the decimal separator.
            ms = sec.mid(dot + 1).leftJustified(3, u'0').left(3).toInt(&ok);
            if (!ok)
                return std::nullopt;
            sec = sec.left(dot);
        }
        s = sec.toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return std::nullopt;
    // Milliseconds since midnight: 01:02:03.5 is 3723 seconds and a half, so 3723500.
    return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

std::optional<DateTime> ParseDate(const QString &text)
{
    const FormatSettings &fs = ProcessFormat();
    QStringList parts = text.split(fs.DateSeparator);
    if (parts.size() != 3)
        return std::nullopt;
    // The order of day, month and year follows the short date format.
    QString order;
    // Takes the first appearance of each letter, so "dd/mm/yyyy" gives "dmy". A format that lacks
    // one of the three falls back to that order.
    for (QChar c : fs.ShortDateFormat.toLower())
        if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c))
            order += c;
    if (order.size() != 3)
        order = QStringLiteral("dmy");
    int d = 0, m = 0, y = 0, yDigits = 4;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        QString part = parts[i].trimmed();
        int v = part.toInt(&ok);
        if (!ok || part.isEmpty())
            return std::nullopt;
        if (order[i] == u'd')
            d = v;
        else if (order[i] == u'm')
            m = v;
        else
            y = v, yDigits = int(part.size());
    }
    // Day and month are not checked here; they go to TryEncodeDate as read, and its empty result
    // is passed on.
    return DateTime::TryEncodeDate(ExpandYear(y, yDigits), m, d);
}

} // namespace

QString FormatDecimal(const QString &format, const Decimal &value)
{
    if (format.isEmpty())
        return DecimalToStr(value);
    ParsedNumberFormat own;
    const ParsedNumberFormat &parsed = ParsedFormat(format, own);
    const NumberSection &positive = parsed.sections[0];
    bool negative = value.IsNegative();
    Decimal magnitude = negative ? -value : value;
    const NumberSection *chosen = &positive;
    bool sign = negative;
    // A negative section supplies its own sign, so no minus is added: -5 with "0.00;(0.00)" gives
    // "(5,00)".
    if (negative && parsed.given[1]) {
        chosen = &parsed.sections[1];
        sign = false;
    }
    // Zero is judged after rounding to the chosen section's places, so -0.004 with "0.00" shows
    // "0,00" and not "-0,00".
    if (magnitude.Round(chosen->maxFrac).IsZero()) {
        sign = false;
        chosen = parsed.given[2] ? &parsed.sections[2] : &positive;
    }
    return FormatWithSection(*chosen, magnitude, sign);
}

QString FormatFloat(const QString &format, double value)
{
    // NaN and the infinities are handled before the conversion, since an integer coefficient with
    // a scale cannot hold them.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (format.isEmpty())
        return FloatToStr(value);
    return FormatDecimal(format, Decimal::FromDouble(value));
}

QString FloatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    QString text = QString::fromLatin1(buffer);
    int e = int(text.indexOf(u'e'));
    if (e >= 0) {
        QString mantissa = text.left(e);
        // Going through an integer drops the plus sign and leading zeros: "1e+20" becomes "1E20"
        // and "1e-07" becomes "1E-7".
        int exponent = text.mid(e + 1).toInt();
        text = mantissa + u'E' + QString::number(exponent);
    }
    if (text == u"-0")
        text = QStringLiteral("0");
    text.replace(u'.', ProcessFormat().DecimalSeparator);
    return text;
}

QString DecimalToStr(const Decimal &value)
{
    QString text = value.ToNormalizedString();
    text.replace(u'.', ProcessFormat().DecimalSeparator);
    return text;
}

QString IntToStr(long long value)
{
    return QString::number(value);
}

QString FormatDateTime(const QString &format, const DateTime &value)
{
    const FormatSettings &fs = ProcessFormat();
    DecodedDateTime d = value.Decode();
    QString out;
    // Tells whether an m means minutes. It stays set across separators and literals and is cleared
    // by the next date or time code, so the m in "hh:mm" is minutes but in "hh dd/mm" it is the
    // month.
    bool lastWasHour = false;
    const int n = int(format.size());
    // With an am/pm marker the hours count to 12.
    bool twelveHours = false;
    {
        // A separate pass, because the marker usually follows the hour it affects. Quoted text is
        // skipped so that a literal "am/pm" does not switch the clock.
        QChar quote;
        for (int i = 0; i < n; ++i) {
            QChar c = format[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (format.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0 ||
                       format.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
                twelveHours = true;
            }
        }
    }
    // On the 12-hour clock both midnight and noon show 12, and 13 shows 1.
    const int hour = twelveHours ? (d.hour % 12 == 0 ? 12 : d.hour % 12) : d.hour;
    for (int i = 0; i < n;) {
        QChar c = format[i];
        QChar lc = c.toLower();
        auto run = [&](QChar ch) {
            int j = i;
            while (j < n && format[j].toLower() == ch)
                ++j;
            return j - i;
        };
        if (c == u'"' || c == u'\'') {
            int j = i + 1;
            // Without a closing quote the rest of the format is copied as text.
            while (j < n && format[j] != c)
                out += format[j++];
            i = j + 1;
            continue;
        }
        if (c == u'/') {
            out += fs.DateSeparator;
            ++i;
            continue;
        }
        if (c == u':') {
            out += fs.TimeSeparator;
            ++i;
            continue;
        }
        if (lc == u'a' && format.mid(i, 5).toLower() == u"am/pm") {
            QString marker = d.hour < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            // The case of the format's first letter decides the case of the whole marker.
            out += format[i].isUpper() ? marker.toUpper() : marker;
            i += 5;
            continue;
        }
        if (lc == u'a' && format.mid(i, 3).toLower() == u"a/p") {
            out += d.hour < 12 ? u'a' : u'p';
            i += 3;
            continue;
        }
        if (lc == u'c') {
            // Composite codes recurse into the settings' formats, so those must not lead back to
            // themselves: an unquoted "c" in ShortDateFormat would never end.
            out += FormatDateTime(fs.ShortDateFormat, value);
            if (value.TimePart().Value() != 0.0)
                out += u' ' + FormatDateTime(fs.LongTimeFormat, value);
            ++i;
            lastWasHour = false;
            continue;
        }
        int count = 1;
        if (lc == u'd') {
            // Three and four letters give the day's name, looked up with a list starting on
            // Sunday; five or more give the whole short date.
            count = run(u'd');
            if (count == 1)
                out += QString::number(d.day);
            else if (count == 2)
                out += TwoDigits(d.day);
            else if (count == 3)
                out += fs.ShortDayNames.value(value.DayOfWeek() - 1);
            else if (count == 4)
                out += fs.LongDayNames.value(value.DayOfWeek() - 1);
            else
                out += FormatDateTime(fs.ShortDateFormat, value);
            lastWasHour = false;
        } else if (lc == u'm') {
            count = run(u'm');
            // Three or more letters mean the month's name even right after an hour.
            if (lastWasHour && count <= 2) {
                out += count == 1 ? QString::number(d.minute) : TwoDigits(d.minute);
            } else if (count == 1) {
                out += QString::number(d.month);
            } else if (count == 2) {
                out += TwoDigits(d.month);
            } else if (count == 3) {
                out += fs.ShortMonthNames.value(d.month - 1);
            } else {
                out += fs.LongMonthNames.value(d.month - 1);
            }
            lastWasHour = false;
        } else if (lc == u'y') {
            count = run(u'y');
            if (count <= 2)
                out += TwoDigits(d.year % 100);
            else
                out += QString::number(d.year).rightJustified(4, u'0');
            lastWasHour = false;
        } else if (lc == u'h') {
            count = run(u'h');
            out += count == 1 ? QString::number(hour) : TwoDigits(hour);
            lastWasHour = true;
        } else if (lc == u'n') {
            count = run(u'n');
            out += count == 1 ? QString::number(d.minute) : TwoDigits(d.minute);
            lastWasHour = false;
        } else if (lc == u's') {
            count = run(u's');
            out += count == 1 ? QString::number(d.second) : TwoDigits(d.second);
            lastWasHour = false;
        } else if (lc == u'z') {
            count = run(u'z');
            out += count >= 3 ? QString::number(d.millisecond).rightJustified(3, u'0')
                              : QString::number(d.millisecond);
            lastWasHour = false;
        } else if (lc == u't') {
            count = run(u't');
            out += FormatDateTime(count == 1 ? QStringLiteral("hh:nn") : fs.LongTimeFormat, value);
            lastWasHour = false;
        } else {
            out += c;
        }
        // Skips the whole run just handled, or one character for a literal. Quotes, separators,
        // markers and "c" advance the index themselves.
        i += count;
    }
    return out;
}

QString DateToStr(const DateTime &value)
{
    return FormatDateTime(ProcessFormat().ShortDateFormat, value);
}

QString TimeToStr(const DateTime &value)
{
    return FormatDateTime(ProcessFormat().LongTimeFormat, value);
}

QString DateTimeToStr(const DateTime &value)
{
    return FormatDateTime(QStringLiteral("c"), value);
}

std::optional<long long> TryStrToInt(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QByteArray bytes = t.toLatin1();
    const char *b = bytes.constData(), *e = b + bytes.size();
    // std::from_chars does not accept a leading plus.
    if (*b == '+')
        ++b;
    long long value = 0;
    auto [p, ec] = std::from_chars(b, e, value);
    // Requires the whole text to be used, so "12a" is refused; the error code covers values too
    // large for the type.
    if (ec != std::errc() || p != e)
        return std::nullopt;
    return value;
}

namespace {
// Turns user text in the process's format into the canonical form with '.'; rejects thousands.
std::optional<QByteArray> CanonicalNumber(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QChar sep = ProcessFormat().DecimalSeparator;
    // With a decimal comma a point can only be a thousands mark, and reading "1.234" as a little
    // over one would be wrong by a factor of a thousand. The text is refused instead.
    if (sep != u'.' && t.contains(u'.'))
        return std::nullopt;
    t.replace(sep, u'.');
    QByteArray bytes = t.toLatin1();
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    return bytes;
}
} // namespace

std::optional<double> TryStrToFloat(const QString &text)
{
    auto bytes = CanonicalNumber(text);
    if (!bytes)
        return std::nullopt;
    const char *b = bytes->constData(), *e = b + bytes->size();
    double value = 0;
    auto [p, ec] = std::from_chars(b, e, value);
    // from_chars also reads "inf" and "nan", so a finite result is required.
    if (ec != std::errc() || p != e || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Decimal> TryStrToDecimal(const QString &text)
{
    auto bytes = CanonicalNumber(text);
    if (!bytes)
        return std::nullopt;
    // A ConvertError from the parse becomes nullopt, which keeps the Try form's promise not to
    // throw it.
    try {
        return Decimal::TryParse(bytes->constData(), int(bytes->size()));
    } catch (const ConvertError &) {
        return std::nullopt;
    }
}

std::optional<DateTime> TryStrToDateTime(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The server's form is known by its dashes at fixed places and is tried before the process's
    // own format. The length test comes first because it protects the two index reads.
    if (t.size() >= 10 && t[4] == u'-' && t[7] == u'-') {
        QByteArray bytes = t.toLatin1();
        return DateTime::TryFromServerText(bytes.constData(), int(bytes.size()));
    }
    QString datePart = t, timePart;
    if (int space = int(t.indexOf(u' ')); space >= 0) {
        datePart = t.left(space);
        timePart = t.mid(space + 1).trimmed();
    }
    if (!datePart.contains(ProcessFormat().DateSeparator)) {
        // A time alone.
        auto ms = ParseTime(datePart);
        // Once the first part is a time, nothing may follow it.
        if (!ms || !timePart.isEmpty())
            return std::nullopt;
        // A time is a fraction of a day, so 12:00 gives 0.5 with no whole days.
        return DateTime(double(*ms) / DateTime::MillisecondsPerDay);
    }
    auto date = ParseDate(datePart);
    if (!date)
        return std::nullopt;
    if (timePart.isEmpty())
        return date;
    auto ms = ParseTime(timePart);
    if (!ms)
        return std::nullopt;
    double time = double(*ms) / DateTime::MillisecondsPerDay;
    // The fraction counts away from zero, so before day zero it is subtracted: day -2 at 06:00 is
    // -2.25, while adding would give -1.75.
    return DateTime(date->Value() < 0 ? date->Value() - time : date->Value() + time);
}

long long StrToInt(const QString &text)
{
    if (auto v = TryStrToInt(text))
        return *v;
    throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

double StrToFloat(const QString &text)
{
    if (auto v = TryStrToFloat(text))
        return *v;
    throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

Decimal StrToDecimal(const QString &text)
{
    if (auto v = TryStrToDecimal(text))
        return *v;
    throw ConvertError(QStringLiteral("'%1' is not a valid decimal value").arg(text));
}

DateTime StrToDate(const QString &text)
{
    auto v = TryStrToDateTime(text);
    if (!v)
        throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    // A time in the text is accepted and dropped, so "05/03/2020 10:30" is a valid date here.
    return v->DatePart();
}

DateTime StrToDateTime(const QString &text)
{
    if (auto v = TryStrToDateTime(text))
        return *v;
    throw ConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

} // namespace vex::platform
