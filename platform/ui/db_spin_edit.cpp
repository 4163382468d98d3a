#include "platform/ui/db_spin_edit.h"

#include "platform/db/field.h"

namespace vex::platform {

DBSpinEdit::DBSpinEdit(QWidget *parent) : DBControl<QSpinBox>(parent)
{
    link_.OnDataChange = [this] { LoadField(); };
    link_.OnActiveChange = [this] { LoadField(); };
    link_.OnEditingChange = [this] { setReadOnly(!link_.CanModify()); };
    link_.OnUpdateData = [this] { WriteField(); };
    connect(this, &QSpinBox::valueChanged, this, [this] { UserChanged(); });
}

void DBSpinEdit::LoadField()
{
    loading_ = true;
    setReadOnly(!link_.CanModify());
    Field *field = GetField();
    setValue(field && !field->IsNull() ? static_cast<int>(field->AsInteger()) : minimum());
    loading_ = false;
    Fire(OnChange);
}

void DBSpinEdit::WriteField()
{
    if (Field *field = GetField())
        field->SetAsInteger(value());
}

void DBSpinEdit::UserChanged()
{
    if (loading_)
        return;
    const int escolhido = value();
    BeginUserChange([&] {
        loading_ = true;
        setValue(escolhido);
        loading_ = false;
    });
    Fire(OnChange);
}

} // namespace vex::platform
