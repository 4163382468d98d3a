/*
 * Converts a day number with a fractional time of day to and from calendar fields, Qt types,
 * server text and PostgreSQL microseconds. Split takes a value apart into a whole day and
 * milliseconds, and Compose joins them again; both follow one sign rule, by which -1.25 is 06:00
 * on day -1. The calendar arithmetic counts days from 1970, and BaseDays shifts that count to day
 * 0. Split rounds to the millisecond, so the fields read from a value can belong to the next day,
 * while the PostgreSQL pair works in microseconds and does its own splitting under the same sign
 * rule.
 */
#include "platform/db/datetime.h"

#include "platform/db/errors.h"

#include <cmath>
#include <cstdio>

namespace vex::platform {

namespace {

constexpr long long MsPerDay = 86400000LL;
constexpr long long UsPerDay = 86400000000LL;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it cannot shift the month offsets.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years: year -1 falls in era -1
    // with yoe 399, so yoe stays within 0..399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 0, 31,
    // 61, 92. For 2000-01-01 the month is 10, doy is 306 and the function returns 10957.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same eras of 146097 days and years starting in March; a
// change to one must be mirrored in the other.
constexpr void CivilFromDays(long long z, int &year, int &month, int &day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365; without that the last day of an era, 146096,
    // would give year 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

constexpr long long BaseDays = DaysFromCivil(1899, 12, 30); // day 0
// BaseDays is -25569, so this is 10957 + 25569 = 36526.
constexpr long long PgEpochDays = DaysFromCivil(2000, 1, 1) - BaseDays;

bool LeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table directly, so it must be checked to be 1..12 before the call.
int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

// The desktop toolkit's composition: before day 0 the time of day is subtracted.
double Compose(long long day, long long msOfDay)
{
    double time = double(msOfDay) / double(MsPerDay);
    return day < 0 ? double(day) - time : double(day) + time;
}

// Calendar day (days since day 0) and milliseconds into it, rounded to the millisecond.
void Split(double value, long long &day, long long &ms)
{
    day = static_cast<long long>(std::trunc(value));
    double frac = std::fabs(value - double(day));
    ms = std::llround(frac * double(MsPerDay));
    // A time within half a millisecond of midnight rounds up to a full day and is carried, so ms
    // stays below MsPerDay and no caller sees an hour of 24.
    if (ms >= MsPerDay) {
        ms -= MsPerDay;
        day += 1;
    }
}

// Reads exactly count digits and moves p past them; -1 means a digit was missing. Widths are
// therefore fixed, and a month written "1-" is refused.
int Digits(const char *&p, const char *end, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        if (p >= end || *p < '0' || *p > '9')
            return -1;
        v = v * 10 + (*p++ - '0');
    }
    return v;
}

} // namespace

DateTime DateTime::DatePart() const
{
    // Split is used rather than a plain truncation so that the date agrees with Decode when the
    // time rounds up to midnight.
    long long day, ms;
    Split(value_, day, ms);
    return DateTime(double(day));
}

DateTime DateTime::TimePart() const
{
    long long day, ms;
    Split(value_, day, ms);
    return DateTime(double(ms) / double(MsPerDay));
}

std::optional<DateTime> DateTime::TryEncodeDate(int year, int month, int day)
{
    // The order of the tests matters: DaysInMonth is reached only with a month in range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return std::nullopt;
    return DateTime(double(DaysFromCivil(year, unsigned(month), unsigned(day)) - BaseDays));
}

DateTime DateTime::EncodeDate(int year, int month, int day)
{
    auto d = TryEncodeDate(year, month, day);
    if (!d)
        throw ConvertError(QStringLiteral("Invalid date %1-%2-%3").arg(year).arg(month).arg(day));
    return *d;
}

DateTime DateTime::EncodeTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        throw ConvertError(QStringLiteral("Invalid time %1:%2:%3.%4")
                               .arg(hour)
                               .arg(minute)
                               .arg(second)
                               .arg(millisecond));
    long long ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return DateTime(double(ms) / double(MsPerDay));
}

DateTime DateTime::EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                  int millisecond)
{
    DateTime date = EncodeDate(year, month, day);
    DateTime time = EncodeTime(hour, minute, second, millisecond);
    // The fraction is brought back to whole milliseconds because Compose must know the sign of the
    // day: for a date before day 0 the time is subtracted, and adding the two values would give a
    // wrong time.
    long long ms = std::llround(time.value_ * double(MsPerDay));
    return DateTime(Compose(static_cast<long long>(date.value_), ms));
}

DecodedDateTime DateTime::Decode() const
{
    long long day, ms;
    Split(value_, day, ms);
    int y, m, d;
    CivilFromDays(day + BaseDays, y, m, d);
    DecodedDateTime r;
    r.year = uint16_t(y);
    r.month = uint16_t(m);
    r.day = uint16_t(d);
    r.hour = uint16_t(ms / 3600000);
    r.minute = uint16_t(ms / 60000 % 60);
    r.second = uint16_t(ms / 1000 % 60);
    r.millisecond = uint16_t(ms % 1000);
    return r;
}

void DateTime::DecodeDate(int &year, int &month, int &day) const
{
    auto d = Decode();
    year = d.year, month = d.month, day = d.day;
}

void DateTime::DecodeTime(int &hour, int &minute, int &second, int &millisecond) const
{
    auto d = Decode();
    hour = d.hour, minute = d.minute, second = d.second, millisecond = d.millisecond;
}

int DateTime::Year() const
{
    return Decode().year;
}
int DateTime::Month() const
{
    return Decode().month;
}
int DateTime::Day() const
{
    return Decode().day;
}

// The second % 7 keeps the result non-negative for days before day 0: day -7 gives -1, then 6, so
// it is a Saturday like day 0.
int DateTime::DayOfWeek() const
{
    long long day, ms;
    Split(value_, day, ms);
    // Day 0 (1899-12-30) was a Saturday.
    long long w = ((day + 6) % 7 + 7) % 7; // 0 = Sunday
    return int(w) + 1;
}

DateTime DateTime::Now()
{
    return FromQDateTime(QDateTime::currentDateTime());
}

DateTime DateTime::Today()
{
    return FromQDate(QDate::currentDate());
}

QDateTime DateTime::ToQDateTime() const
{
    auto d = Decode();
    return QDateTime(QDate(d.year, d.month, d.day),
                     QTime(d.hour, d.minute, d.second, d.millisecond));
}

QDate DateTime::ToQDate() const
{
    auto d = Decode();
    return QDate(d.year, d.month, d.day);
}

// Takes the date and time fields as the QDateTime shows them, with no zone conversion.
DateTime DateTime::FromQDateTime(const QDateTime &value)
{
    QDate date = value.date();
    QTime time = value.time();
    long long day =
        DaysFromCivil(date.year(), unsigned(date.month()), unsigned(date.day())) - BaseDays;
    return DateTime(Compose(day, time.msecsSinceStartOfDay()));
}

DateTime DateTime::FromQDate(const QDate &value)
{
    return DateTime(double(
        DaysFromCivil(value.year(), unsigned(value.month()), unsigned(value.day())) - BaseDays));
}

// Walks the text once with p, each step leaving it at the next unread character. The time is
// optional, but once begun it needs hours, minutes and seconds. A malformed or impossible value
// gives nullopt.
std::optional<DateTime> DateTime::TryFromServerText(const char *text, int length)
{
    const char *p = text, *end = text + length;
    int year = Digits(p, end, 4);
    if (year < 0 || p >= end || *p++ != '-')
        return std::nullopt;
    int month = Digits(p, end, 2);
    if (month < 0 || p >= end || *p++ != '-')
        return std::nullopt;
    int day = Digits(p, end, 2);
    if (day < 0)
        return std::nullopt;
    auto date = TryEncodeDate(year, month, day);
    if (!date)
        return std::nullopt;
    long long ms = 0;
    if (p < end && (*p == ' ' || *p == 'T')) {
        ++p;
        int h = Digits(p, end, 2);
        if (h < 0 || p >= end || *p++ != ':')
            return std::nullopt;
        int mi = Digits(p, end, 2);
        if (mi < 0 || p >= end || *p++ != ':')
            return std::nullopt;
        int s = Digits(p, end, 2);
        if (s < 0 || h > 23 || mi > 59 || s > 59)
            return std::nullopt;
        long long us = 0;
        if (p < end && *p == '.') {
            ++p;
            int n = 0;
            while (p < end && *p >= '0' && *p <= '9') {
                // Digits past the sixth are skipped, not rounded.
                if (n < 6)
                    us = us * 10 + (*p - '0'), ++n;
                ++p;
            }
            // Pads a short fraction to microseconds: ".5" is read as 5 with n = 1 and becomes
            // 500000.
            for (; n < 6; ++n)
                us *= 10;
        }
        ms = ((h * 60LL + mi) * 60 + s) * 1000 + (us + 500) / 1000;
    }
    // A zone offset ("+00", "-03:00") is read in the session's time, as shown.
    if (p < end && (*p == '+' || *p == '-')) {
        // The offset is stepped over and does not change the time.
        ++p;
        while (p < end && ((*p >= '0' && *p <= '9') || *p == ':'))
            ++p;
    }
    if (p != end)
        return std::nullopt;
    long long dayNo = static_cast<long long>(date->value_);
    // Rounding the fraction can reach midnight: 23:59:59.9995 gives 86400000 ms, which becomes
    // 00:00 of the next day.
    if (ms >= MsPerDay) {
        ms -= MsPerDay;
        ++dayNo;
    }
    return DateTime(Compose(dayNo, ms));
}

DateTime DateTime::FromServerText(const QString &text)
{
    QByteArray bytes = text.toLatin1();
    auto d = TryFromServerText(bytes.constData(), int(bytes.size()));
    if (!d)
        throw ConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return *d;
}

QString DateTime::ToServerText() const
{
    auto d = Decode();
    char buffer[64];
    // The fraction is written only when it is not zero, so whole seconds keep the shorter form.
    // TryFromServerText reads both.
    if (d.millisecond)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year, d.month,
                      d.day, d.hour, d.minute, d.second, d.millisecond);
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month,
                      d.day, d.hour, d.minute, d.second);
    return QString::fromLatin1(buffer);
}

DateTime DateTime::FromPgMicroseconds(int64_t microseconds)
{
    long long total = microseconds + PgEpochDays * UsPerDay; // since day 0
    // Rounds the day down, also before day 0, so that us is never negative: a total of -1 gives
    // day -1 and the last microsecond of that day.
    long long day = total >= 0 ? total / UsPerDay : -((-total + UsPerDay - 1) / UsPerDay);
    long long us = total - day * UsPerDay;
    double time = double(us) / double(UsPerDay);
    return DateTime(day < 0 ? double(day) - time : double(day) + time);
}

int64_t DateTime::ToPgMicroseconds() const
{
    // Splits here instead of calling Split, which would round to milliseconds. A fraction that
    // rounds up to a full day needs no carry, since day and time are summed.
    long long day = static_cast<long long>(std::trunc(value_));
    double frac = std::fabs(value_ - double(day));
    long long us = std::llround(frac * double(UsPerDay));
    return (day - PgEpochDays) * UsPerDay + us;
}

} // namespace vex::platform
