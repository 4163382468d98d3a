/*
 * Builds the error for a value a field refuses, composing a plain English message from the reason
 * while keeping the parts for other wording. The limits are added afterwards by chained calls,
 * since only some reasons have them.
 */
#include "platform/db/field_errors.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace vex::platform {

FieldValueError::FieldValueError(Reason reason, const Field &field, const QString &text)
    : ConvertError(Technical(reason, field.FieldName(), text)), reason_(reason),
      dataset_(field.DataSet()), fieldName_(field.FieldName()), text_(text)
{
}

QString FieldValueError::Technical(Reason reason, const QString &fieldName, const QString &text)
{
    const char *what = "";
    switch (reason) {
    case Reason::NotANumber:
        what = "'%1' is not a valid number for field '%2'";
        break;
    case Reason::NotAnInteger:
        what = "'%1' is not a whole number, as field '%2' requires";
        break;
    case Reason::TooManyDecimals:
        what = "'%1' has more decimals than field '%2' holds";
        break;
    case Reason::OutOfRange:
        what = "'%1' is out of the range of field '%2'";
        break;
    case Reason::NotADate:
        what = "'%1' is not a valid date for field '%2'";
        break;
    case Reason::NotATime:
        what = "'%1' is not a valid time for field '%2'";
        break;
    case Reason::Incomplete:
        what = "'%1' does not fill the input mask of field '%2'";
        break;
    case Reason::Required:
        // Returns early because this message has no typed text to show, so its only placeholder is
        // the field name.
        return QStringLiteral("Field '%1' must have a value").arg(fieldName);
    }
    // Both arguments are replaced in one pass, so a "%2" typed by the user is not taken for a
    // placeholder.
    return QString::fromLatin1(what).arg(text, fieldName);
}

Field *FieldValueError::GetField() const
{
    // The dataset pointer clears itself when the dataset is destroyed, and the field is found
    // again by name, so no Field pointer is held that could dangle.
    auto *dataset = qobject_cast<Dataset *>(dataset_.data());
    return dataset ? dataset->FindField(fieldName_) : nullptr;
}

FieldValueError &FieldValueError::WithDecimals(int decimals)
{
    decimals_ = decimals;
    return *this;
}

FieldValueError &FieldValueError::WithLargest(const Decimal &largest)
{
    largest_ = largest;
    return *this;
}

} // namespace vex::platform
