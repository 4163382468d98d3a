/*
 * Shows a field as a tick and writes the tick back. Field changes and code go through ShowState,
 * which runs OnClick itself; a user's click goes through ChoiceMade, which writes the field before
 * OnClick runs.
 */
#include "platform/ui/db_check_box.h"

#include "platform/ui/check_values.h"

namespace vex::platform {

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
    // No field or a null one counts as unticked, whatever the value lists hold.
    Field *field = GetField();
    if (!field || field->IsNull())
        return false;
    if (field->DataType() == FieldType::Boolean)
        return field->AsBoolean();
    return MatchesCheckValue(valueChecked_, field->AsString());
}

void DBCheckBox::ShowState(bool checked, bool click)
{
    if (checked == isChecked())
        return;
    // Qt's own signals stay silent here; OnClick is the only notice of the change.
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
            field->SetAsString(CheckValueToWrite(isChecked() ? valueChecked_ : valueUnchecked_));
    }
}

void DBCheckBox::nextCheckState()
{
    // The new state is taken first, since entering edit shows the field's old value again;
    // ShowState then skips OnClick, which ChoiceMade runs after the write.
    const bool checked = !isChecked();
    ChoiceMade([&] { ShowState(checked, false); }, OnClick);
}

} // namespace vex::platform
