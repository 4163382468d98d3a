#pragma once
// Numbers as users type them: "1.234,56" with the grouping separator, "0,5", and, where the dot
// groups thousands and the text has no decimal separator, one dot taken as the decimal point
// ("0.5" in a Portuguese session is 0,5, as spreadsheet users expect).
#include "platform/db/decimal.h"

#include <QChar>
#include <QString>

#include <optional>

namespace vex::platform {

// The value of a typed number with these separators; nullopt when the text is no number (letters,
// misplaced grouping, two decimal separators). Blanks around the number and a leading sign are
// allowed; an empty text is no number.
std::optional<Decimal> ReadUserNumber(const QString &text, QChar decimalSeparator,
                                      QChar groupSeparator);

// The same with the process's separators (a decimal comma and grouping dots).
std::optional<Decimal> ReadUserNumber(const QString &text);

// The number of decimals a typed value holds, trailing zeros left out ("1,50" holds 1).
int DecimalPlaces(const Decimal &value);

} // namespace vex::platform
