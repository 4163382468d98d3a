#pragma once
// How a report prints a value: numbers and dates through the process's pictures (platform/db
// format.h), texts through an edit mask ("000.000.000.000;0;").
#include "platform/db/variant.h"

#include <QString>

namespace vex::platform {

// Edit mask "mask;keepsLiterals;blank": 0 9 # take digits, L l A a C c take any character,
// '\' quotes the next mask character, '>' '<' change case, other characters are literals.
// `text` holds only the typed characters unless the second section is 1; missing ones print as
// the blank character.
QString FormatMaskText(const QString &mask, const QString &text);

// Without a format: the plain texts ("1234,5", "31/12/2024", "31/12/2024 08:05:00").
QString ValueText(const Variant &value, const QString &displayFormat);

} // namespace vex::platform
