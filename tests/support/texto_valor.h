#pragma once
// A value as text for comparing two readings of the same row: "null" for Null, exact decimals
// with all their digits, anything else as the dataset writes it.
#include "platform/db/variant.h"

#include <string>

namespace vex::test {

inline std::string TextoDoValor(const vex::platform::Variant &v)
{
    if (v.IsNull())
        return "null";
    if (v.GetType() == vex::platform::Variant::Type::Decimal)
        return v.DecimalValue().ToString().toStdString();
    return v.AsString().toStdString();
}

} // namespace vex::test
