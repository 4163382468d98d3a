/*
 * Reads typed text as the kind of Variant that suits the field's type, and strips control
 * characters from text. UserValue settles blank text first, then parses by type and throws
 * FieldValueError when the text does not read. Types without a case of their own take the text as
 * it stands.
 */
#include "platform/db/user_value.h"

#include "platform/db/column_limits.h"
#include "platform/db/field.h"
#include "platform/db/field_errors.h"
#include "platform/db/format.h"
#include "platform/db/user_number.h"

namespace vex::platform {

Variant UserValue(const Field &field, const QString &text)
{
    using Reason = FieldValueError::Reason;
    // String and Memo fields keep blank text as typed, spaces included; for other types it means
    // Null.
    if (text.trimmed().isEmpty() && field.DataType() != FieldType::String &&
        field.DataType() != FieldType::Memo)
        return Variant();
    switch (field.DataType()) {
    case FieldType::Integer:
    case FieldType::Largeint:
    case FieldType::FMTBcd:
    case FieldType::Float: {
        const auto value = ReadUserNumber(text);
        if (!value)
            throw FieldValueError(Reason::NotANumber, field, text);
        CheckUserNumber(field, *value, text);
        if (field.DataType() == FieldType::Integer || field.DataType() == FieldType::Largeint)
            return Variant(value->ToInt64());
        if (field.DataType() == FieldType::Float)
            return Variant(value->ToDouble());
        return Variant(*value);
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        const auto value = TryStrToDateTime(text);
        if (!value)
            throw FieldValueError(Reason::NotADate, field, text);
        return Variant(*value);
    }
    case FieldType::Time: {
        const auto value = TryStrToDateTime(text);
        // A time is a fraction of a day, 0.75 being 18:00, so a value below 0 or from 1 up is
        // refused.
        if (!value || value->Value() < 0 || value->Value() >= 1)
            throw FieldValueError(Reason::NotATime, field, text);
        return Variant(*value);
    }
    default:
        return Variant(text);
    }
}

QString WithoutControlCharacters(const QString &text, bool *removed)
{
    QString kept;
    kept.reserve(text.size());
    bool any = false;
    for (QChar c : text) {
        const bool control =
            c.category() == QChar::Other_Control && c != u'\n' && c != u'\r' && c != u'\t';
        if (control)
            any = true;
        else
            kept += c;
    }
    if (removed)
        *removed = any;
    return kept;
}

} // namespace vex::platform
