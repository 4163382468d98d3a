#pragma once
// Text a user typed for a field, read as the field's value: numbers with the process's
// separators (grouping allowed) within the column's decimals and size, dates in its date format.
// What the field does not take is refused with a FieldValueError, never rounded.
#include "platform/db/variant.h"

#include <QString>

namespace vex::platform {

class Field;

// The value of `text` for `field`; Null for an empty text.
Variant UserValue(const Field &field, const QString &text);

// The characters a text field takes from a user: control characters other than line breaks
// and tabs (a NUL pasted from another program) are left out. `removed` tells whether any were.
QString WithoutControlCharacters(const QString &text, bool *removed = nullptr);

} // namespace vex::platform
