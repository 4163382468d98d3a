#include "platform/ui/db_spin_edit.h"

#include "platform/db/field.h"

#include <QLineEdit>

namespace vex::platform {

DBSpinEdit::DBSpinEdit(QWidget *parent) : DBControl<QSpinBox>(parent)
{
    link_.OnDataChange = [this] { LoadField(); };
    link_.OnActiveChange = [this] { LoadField(); };
    link_.OnEditingChange = [this] { setReadOnly(!link_.CanModify()); };
    link_.OnUpdateData = [this] { WriteField(); };
    connect(this, &QSpinBox::valueChanged, this, [this] { UserChanged(); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { Typed(); });
}

QString DBSpinEdit::textFromValue(int value) const
{
    return held_ ? *held_ : QSpinBox::textFromValue(value);
}

QAbstractSpinBox::StepEnabled DBSpinEdit::stepEnabled() const
{
    // Either arrow leaves a value out of range for the range.
    if (held_ && !isReadOnly())
        return StepUpEnabled | StepDownEnabled;
    return QSpinBox::stepEnabled();
}

void DBSpinEdit::LoadField()
{
    setReadOnly(!link_.CanModify());
    Field *field = GetField();
    held_.reset();
    int shown = minimum();
    if (field && !field->IsNull()) {
        const long long value = field->AsInteger();
        if (value < minimum() || value > maximum()) {
            held_ = field->Text();
            heldAbove_ = value > maximum();
            shown = heldAbove_ ? maximum() : minimum();
        } else {
            shown = static_cast<int>(value);
        }
    } else if (field) {
        held_ = QString();
        heldAbove_ = false;
    }
    loading_ = true;
    setValue(shown);
    lineEdit()->setText(textFromValue(shown));
    loading_ = false;
    Fire(OnChange);
}

void DBSpinEdit::ShowValue(int value)
{
    held_.reset();
    loading_ = true;
    setValue(value);
    lineEdit()->setText(textFromValue(value));
    loading_ = false;
}

void DBSpinEdit::WriteField()
{
    if (Field *field = GetField())
        field->SetAsInteger(value());
}

void DBSpinEdit::stepBy(int steps)
{
    if (!held_ || isReadOnly()) {
        QSpinBox::stepBy(steps);
        return;
    }
    // From a value the range does not hold, the first step brings the nearest end of the range.
    ShowValue(heldAbove_ ? maximum() : minimum());
    Chosen();
}

void DBSpinEdit::UserChanged()
{
    if (!loading_)
        Chosen();
}

void DBSpinEdit::Chosen()
{
    // A step or a typed number reaches the field at once.
    const int escolhido = value();
    held_.reset();
    ChoiceMade([&] { ShowValue(escolhido); }, OnChange);
}

void DBSpinEdit::Typed()
{
    // Typing over the text of a value out of range: a number the range takes is the user's value,
    // even when it equals the end of the range the spin stood at (the spin's value does not
    // change then); any other text leaves the field as it is, and leaving shows it again.
    if (!held_ || loading_)
        return;
    QString typed = lineEdit()->text();
    int cursor = lineEdit()->cursorPosition();
    if (validate(typed, cursor) != QValidator::Acceptable)
        return;
    held_.reset();
    if (valueFromText(typed) == value())
        Chosen();
}

} // namespace vex::platform
