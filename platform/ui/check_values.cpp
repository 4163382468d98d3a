/*
 * Ticked values are tried in order, first as text, then as numbers; an empty list still holds one
 * empty item and so matches empty text.
 */
#include "platform/ui/check_values.h"

#include "platform/db/format.h"

#include <QStringList>

namespace vex::platform {

bool MatchesCheckValue(const QString &values, const QString &text)
{
    for (const QString &value : values.split(u';')) {
        if (value.compare(text, Qt::CaseInsensitive) == 0)
            return true;
        const auto a = TryStrToDecimal(value);
        const auto b = TryStrToDecimal(text);
        if (a && b && *a == *b)
            return true;
    }
    return false;
}

QString CheckValueToWrite(const QString &values)
{
    // "1;S" gives "1".
    return values.section(u';', 0, 0);
}

} // namespace vex::platform
