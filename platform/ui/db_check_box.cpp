#include "platform/ui/db_check_box.h"

#include "platform/db/format.h"

namespace vex::platform {

namespace {

// A field's text matches one of the ';'-separated values: as text without regard to case, or as
// the same number ("1" and "1,00").
bool Matches(const QString &values, const QString &text)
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

QString FirstValue(const QString &values)
{
    return values.section(u';', 0, 0);
}

} // namespace

DBCheckBox::DBCheckBox(QWidget *parent) : DBControl<QCheckBox>(parent)
{
    link_.OnDataChange = [this] { LoadField(); };
    link_.OnActiveChange = [this] { LoadField(); };
    link_.OnUpdateData = [this] { WriteField(); };
}

void DBCheckBox::SetValueChecked(const QString &value)
{
    valueChecked_ = value;
    LoadField();
}

void DBCheckBox::SetValueUnchecked(const QString &value)
{
    valueUnchecked_ = value;
    LoadField();
}

bool DBCheckBox::FieldChecked() const
{
    Field *field = GetField();
    if (!field || field->IsNull())
        return false;
    if (field->DataType() == FieldType::Boolean)
        return field->AsBoolean();
    return Matches(valueChecked_, field->AsString());
}

void DBCheckBox::ShowState(bool checked, bool click)
{
    if (checked == isChecked())
        return;
    const bool blocked = blockSignals(true);
    setChecked(checked);
    blockSignals(blocked);
    if (click)
        Fire(OnClick);
}

void DBCheckBox::LoadField()
{
    ShowState(FieldChecked(), true);
}

void DBCheckBox::SetChecked(bool checked)
{
    ShowState(checked, true);
}

void DBCheckBox::WriteField()
{
    if (Field *field = GetField()) {
        if (field->DataType() == FieldType::Boolean)
            field->SetAsBoolean(isChecked());
        else
            field->SetAsString(FirstValue(isChecked() ? valueChecked_ : valueUnchecked_));
    }
}

void DBCheckBox::nextCheckState()
{
    const bool checked = !isChecked();
    if (!BeginUserChange(nullptr))
        return;
    ShowState(checked, false);
    const bool written = Application::Of(this).Guard(this, [this] { link_.UpdateRecord(); });
    if (!written) {
        link_.Reset();
        return;
    }
    Fire(OnClick);
}

} // namespace vex::platform
