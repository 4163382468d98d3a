#pragma once
// The date-time of the desktop toolkit: a day number with the time of day as a fraction,
// day 0 = 1899-12-30. Date arithmetic of the screens (server time minus 0.125 day, date + 30)
// works on it directly.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace vex::platform {

// Calendar fields of a date-time (seven 16-bit fields).
struct DecodedDateTime {
    uint16_t year = 0, month = 0, day = 0;
    uint16_t hour = 0, minute = 0, second = 0, millisecond = 0;
    bool operator==(const DecodedDateTime &) const = default;
};

class DateTime {
public:
    DateTime() = default;
    explicit DateTime(double days) : value_(days) {}

    static constexpr double MillisecondsPerDay = 86400000.0;

    double Value() const { return value_; }
    // Whole days (the date without its time).
    DateTime DatePart() const;
    // The time of day alone (a fraction of a day).
    DateTime TimePart() const;

    // Throws ConvertError for a calendar date or time that does not exist.
    static DateTime EncodeDate(int year, int month, int day);
    static DateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
    static DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                   int millisecond = 0);
    static std::optional<DateTime> TryEncodeDate(int year, int month, int day);
    // Splits into calendar fields, rounded to the millisecond.
    DecodedDateTime Decode() const;
    void DecodeDate(int &year, int &month, int &day) const;
    void DecodeTime(int &hour, int &minute, int &second, int &millisecond) const;
    int Year() const;
    int Month() const;
    int Day() const;
    // 1 = Sunday … 7 = Saturday.
    int DayOfWeek() const;

    // The local clock.
    static DateTime Now();
    static DateTime Today();

    QDateTime ToQDateTime() const; // local time, no zone conversion
    QDate ToQDate() const;
    static DateTime FromQDateTime(const QDateTime &value);
    static DateTime FromQDate(const QDate &value);

    // Server text: 'YYYY-MM-DD', 'YYYY-MM-DD HH24:MI:SS[.ffffff]' (what `oracle.date`, `date` and
    // `timestamp` columns give as text). Throws ConvertError on anything else.
    static DateTime FromServerText(const QString &text);
    static std::optional<DateTime> TryFromServerText(const char *text, int length);
    // 'YYYY-MM-DD HH24:MI:SS[.fff]', the form bound to the server.
    QString ToServerText() const;
    // Microseconds since 2000-01-01 (PostgreSQL's binary timestamp) and back.
    static DateTime FromPgMicroseconds(int64_t microseconds);
    int64_t ToPgMicroseconds() const;

    DateTime operator+(double days) const { return DateTime(value_ + days); }
    DateTime operator-(double days) const { return DateTime(value_ - days); }
    double operator-(const DateTime &other) const { return value_ - other.value_; }
    auto operator<=>(const DateTime &other) const = default;

private:
    double value_ = 0.0;
};

} // namespace vex::platform
