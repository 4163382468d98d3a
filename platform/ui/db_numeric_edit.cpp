/*
 * Moves a number between a field and a numeric edit. LoadField shows the field's value as a
 * decimal, and WriteField parses the typed text, checks it and stores it through the setter that
 * fits the field's type. The checks come before the setters, so a refused text leaves the field as
 * it was.
 */
#include "platform/ui/db_numeric_edit.h"

#include "platform/db/column_limits.h"
#include "platform/db/field_errors.h"
#include "platform/db/user_number.h"

#include <QKeyEvent>

namespace vex::platform {

DBNumericEdit::DBNumericEdit(QWidget *parent) : DBControl<NumericEdit>(parent)
{
    link_.OnDataChange = [this] { LoadField(); };
    link_.OnActiveChange = [this] { LoadField(); };
    link_.OnEditingChange = [this] { LoadField(); };
    link_.OnUpdateData = [this] { WriteField(); };
    connect(this, &QLineEdit::textEdited, this, [this] { LineTyped(loading_); });
    connect(this, &QLineEdit::textChanged, this, [this] { Fire(OnChange); });
}

void DBNumericEdit::LoadField()
{
    loading_ = true;
    setReadOnly(!link_.CanModify());
    Field *field = GetField();
    SetValue(field && !field->IsNull() ? Variant(field->AsDecimal()) : Variant());
    loading_ = false;
}

void DBNumericEdit::FocusChanged()
{
    // Loading would overwrite typed text that has not reached the field yet, so only an unmodified
    // edit is shown afresh.
    if (!link_.IsModified())
        LoadField();
}

void DBNumericEdit::WriteField()
{
    Field *field = GetField();
    if (!field)
        return;
    const QString typed = text();
    // A blank text empties the field; it is not taken as zero or refused as no number.
    if (typed.trimmed().isEmpty()) {
        field->Clear();
        return;
    }
    using Reason = FieldValueError::Reason;
    const auto value = TypedNumber();
    if (!value)
        throw FieldValueError(Reason::NotANumber, *field, typed);
    // More decimals or a larger value than the column holds is refused, never rounded; where
    // nothing is known of the column, the edit's own places are its limit.
    CheckUserNumber(*field, *value, typed);
    // With Decimals() at 2 and nothing known of the column, 1.23 passes and 1.234 is refused.
    if (!LimitsOf(*field).known && DecimalPlaces(*value) > Decimals())
        throw FieldValueError(Reason::TooManyDecimals, *field, typed).WithDecimals(Decimals());
    if (field->DataType() == FieldType::Float)
        field->SetAsFloat(value->ToDouble());
    else if (field->DataType() == FieldType::Integer || field->DataType() == FieldType::Largeint)
        field->SetAsInteger(value->ToInt64());
    else
        field->SetAsDecimal(*value);
}

void DBNumericEdit::keyPressEvent(QKeyEvent *event)
{
    // Esc is used up here only while typed text is pending; otherwise the base class gets the key.
    if (event->key() == Qt::Key_Escape && link_.IsModified()) {
        link_.Reset();
        selectAll();
        event->accept();
        return;
    }
    NumericEdit::keyPressEvent(event);
}

DBCurrencyEdit::DBCurrencyEdit(QWidget *parent) : DBNumericEdit(parent)
{
    SetDecimals(2);
    SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
}

} // namespace vex::platform
