#pragma once
// Number and date formats of the process, and the conversions to and from text that the screens
// use: "dd/mm/yyyy", "#,##0.00" and ",0.00" with a decimal comma and a dot between thousands.
#include "platform/db/datetime.h"
#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vex::platform {

struct FormatSettings {
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = u'.';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QStringList ShortMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};
    QStringList LongMonthNames = {"janeiro",  "fevereiro", "março",    "abril",
                                  "maio",     "junho",     "julho",    "agosto",
                                  "setembro", "outubro",   "novembro", "dezembro"};
    QStringList ShortDayNames = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    QStringList LongDayNames = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                "quinta-feira", "sexta-feira",   "sábado"};
};

// The process's settings (Brazilian by default). Changing them affects every later conversion.
FormatSettings &ProcessFormat();

// Numbers in the desktop toolkit's picture language: '0' digit, '#' optional digit, '.' decimal point,
// ',' thousands (anywhere before the point), "…" or '…' literal, up to three sections
// "positive;negative;zero". Other characters are copied. Rounds half away from zero.
QString FormatFloat(const QString &format, double value);
QString FormatDecimal(const QString &format, const Decimal &value);

// Dates: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm, '/' and ':' as the
// process's separators, "c" for the short date and time, quoted text copied. An m right after
// an h is minutes. Case does not matter.
QString FormatDateTime(const QString &format, const DateTime &value);

// The desktop toolkit's default texts: FloatToStr keeps 15 significant digits, no thousands.
QString FloatToStr(double value);
QString DecimalToStr(const Decimal &value); // without trailing zeros
QString IntToStr(long long value);
QString DateToStr(const DateTime &value);
QString TimeToStr(const DateTime &value);
// The date, and the time when it is not midnight.
QString DateTimeToStr(const DateTime &value);

// Readers of user text in the process's formats; the Str… forms throw ConvertError naming the text.
std::optional<long long> TryStrToInt(const QString &text);
std::optional<double> TryStrToFloat(const QString &text);
std::optional<Decimal> TryStrToDecimal(const QString &text);
// "dd/mm/yyyy" (two-digit years read as 19xx/20xx like the desktop toolkit), optionally followed by a
// time "hh:nn[:ss]"; also the server's "yyyy-mm-dd[ hh:mm:ss]".
std::optional<DateTime> TryStrToDateTime(const QString &text);
long long StrToInt(const QString &text);
double StrToFloat(const QString &text);
Decimal StrToDecimal(const QString &text);
DateTime StrToDate(const QString &text);
DateTime StrToDateTime(const QString &text);

} // namespace vex::platform
