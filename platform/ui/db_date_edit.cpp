#include "platform/ui/db_date_edit.h"

#include "platform/db/datetime.h"
#include "platform/ui/field_caption.h"
#include "platform/ui/focus_tracker.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vex::platform {

namespace {

// The lowest date stands for "no date" and shows as an empty box.
const QDate NoDate(1753, 1, 1);

} // namespace

DBDateEdit::DBDateEdit(QWidget *parent) : DBControl<DateEdit>(parent)
{
    setMinimumDate(NoDate);
    setSpecialValueText(QStringLiteral(" "));
    link_.OnDataChange = [this] { LoadField(); };
    link_.OnActiveChange = [this] { LoadField(); };
    link_.OnEditingChange = [this] { setReadOnly(!link_.CanModify()); };
    link_.OnUpdateData = [this] { WriteField(); };
    connect(this, &QDateEdit::dateChanged, this, [this] { UserChanged(); });
}

QDate DBDateEdit::Date() const
{
    return date() == NoDate ? QDate() : date();
}

void DBDateEdit::SetDate(const QDate &value)
{
    setDate(value.isValid() ? value : NoDate);
}

void DBDateEdit::LoadField()
{
    // The field's value replaces a date being typed.
    if (Typing())
        CancelTyped();
    loading_ = true;
    setReadOnly(!link_.CanModify());
    Field *field = GetField();
    SetDate(field && !field->IsNull() ? field->AsDateTime().ToQDate() : QDate());
    loading_ = false;
    Fire(OnChange);
}

void DBDateEdit::WriteField()
{
    Field *field = GetField();
    if (!field)
        return;
    const QDate value = Date();
    if (value.isValid())
        field->SetAsDateTime(DateTime::FromQDate(value));
    else
        field->Clear();
}

void DBDateEdit::UserChanged()
{
    if (loading_)
        return;
    // The box only ever takes a whole date (typed to its last digit, picked, pasted or emptied),
    // so it is written at once, like a choice: what a tool button (which takes no focus) or a
    // shortcut does next reads the date shown, not the one before.
    const QDate chosen = date();
    ChoiceMade(
        [&] {
            loading_ = true;
            setDate(chosen);
            loading_ = false;
        },
        OnChange);
}

void DBDateEdit::focusOutEvent(QFocusEvent *event)
{
    // A date refused on leaving keeps the focus, and the field keeps its value: the control is
    // not left, so its exit handler does not run.
    if (Typing() && !WindowSwitch(event)) {
        const LeavingControl leaving(this);
        if (!TakeTyped()) {
            QDateEdit::focusOutEvent(event);
            ReturnFocus(event);
            return;
        }
    }
    DBControl<DateEdit>::focusOutEvent(event);
}

QString DBDateEdit::Caption() const
{
    Field *field = GetField();
    return field ? FieldCaption(*field, this) : DateEdit::Caption();
}

void DBDateEdit::keyPressEvent(QKeyEvent *event)
{
    const bool wholeText = lineEdit()->selectedText() == lineEdit()->text();
    if (event->key() == Qt::Key_Delete &&
        (wholeText || event->modifiers().testFlag(Qt::ControlModifier)) && !isReadOnly()) {
        setDate(NoDate);
        event->accept();
        return;
    }
    DateEdit::keyPressEvent(event);
}

} // namespace vex::platform
