#include "platform/ui/db_numeric_edit.h"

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
    if (!link_.IsModified())
        LoadField();
}

void DBNumericEdit::WriteField()
{
    Field *field = GetField();
    if (!field)
        return;
    const Variant value = ParseText();
    if (value.IsNull())
        field->Clear();
    else if (field->DataType() == FieldType::Float)
        field->SetAsFloat(value.AsFloat());
    else if (field->DataType() == FieldType::Integer || field->DataType() == FieldType::Largeint)
        field->SetAsInteger(value.AsDecimal().Round(0).ToInt64());
    else
        field->SetAsDecimal(value.AsDecimal());
}

DBCurrencyEdit::DBCurrencyEdit(QWidget *parent) : DBNumericEdit(parent)
{
    SetDecimals(2);
    SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
}

} // namespace vex::platform
