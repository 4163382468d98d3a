/*
 * Classifies field types and names them in English; Field relies on the numeric test for reading
 * typed numbers and for default alignment.
 */
#include "platform/db/field_type.h"

namespace vex::platform {

bool IsBlobType(FieldType type)
{
    // Memo counts as a blob type although Field converts its values as text.
    return type == FieldType::Blob || type == FieldType::Memo;
}

bool IsNumericType(FieldType type)
{
    return type == FieldType::Integer || type == FieldType::Largeint || type == FieldType::Float ||
           type == FieldType::FMTBcd;
}

const char *FieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::Unknown:
        return "unknown";
    case FieldType::String:
        return "string";
    case FieldType::Memo:
        return "memo";
    case FieldType::Integer:
        return "integer";
    case FieldType::Largeint:
        return "large integer";
    case FieldType::Float:
        return "float";
    case FieldType::FMTBcd:
        return "decimal";
    case FieldType::Boolean:
        return "boolean";
    case FieldType::Date:
        return "date";
    case FieldType::Time:
        return "time";
    case FieldType::DateTime:
        return "date and time";
    case FieldType::Blob:
        return "blob";
    }
    // Reached only by a value outside the enumeration. Having no default case lets compilers warn
    // when a new type is not given a name.
    return "unknown";
}

} // namespace vex::platform
