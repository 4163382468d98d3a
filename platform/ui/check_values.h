#pragma once
// Whether a field's text stands for a ticked box: it matches one of the ';'-separated values,
// as text without regard to case or as the same number ("1" and "1,00"). The first value is the
// one written.
#include <QString>

namespace vex::platform {

bool MatchesCheckValue(const QString &values, const QString &text);
QString CheckValueToWrite(const QString &values);

} // namespace vex::platform
