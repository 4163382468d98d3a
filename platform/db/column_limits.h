#pragma once
// What a numeric field's column holds, so that a typed value is refused before any round trip
// instead of being rounded without a word or refused by the server in its own words.
#include "platform/db/decimal.h"

#include <QString>

namespace vex::platform {

class Field;

struct NumberLimits {
    bool known = false; // false: nothing is known of the column (a computed column)
    int scale = 0;      // decimals the column holds
    Decimal largest;    // the largest magnitude it holds
};

// The largest magnitude of numeric(precision, scale): 999,99 for (5, 2).
Decimal LargestValue(int precision, int scale);

// The limits of a field: its own type (integers), the precision and scale the server reported,
// else those of the column of the dataset's update table with the field's name.
NumberLimits LimitsOf(const Field &field);

// Refuses (FieldValueError) a typed value that has more decimals or is larger than the field's
// column holds; `text` is what the user typed.
void CheckUserNumber(const Field &field, const Decimal &value, const QString &text);

} // namespace vex::platform
