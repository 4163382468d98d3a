#include "platform/ui/date_edit.h"

#include "platform/ui/application.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/field_caption.h"
#include "platform/ui/focus_tracker.h"
#include "platform/ui/user_message.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace vex::platform {

namespace {

const QString Blanks = QStringLiteral("__/__/____");
constexpr int TextLength = 10;

bool IsSeparatorPosition(int position)
{
    return position == 2 || position == 5;
}

} // namespace

DateEdit::DateEdit(QWidget *parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The calendar is built when it is first asked for (it costs more than the rest of the
    // control), with the control's locale.
    // A date chosen any other way replaces what was being typed.
    connect(this, &QDateEdit::dateChanged, this, [this] { typed_.clear(); });
}

QDate DateEdit::ReadDate(const QString &text) const
{
    const QString trimmed = text.trimmed();
    QString digits;
    if (trimmed.size() == TextLength && trimmed[2] == u'/' && trimmed[5] == u'/')
        digits = trimmed.left(2) + trimmed.mid(3, 2) + trimmed.mid(6);
    else if (trimmed.size() == 8)
        digits = trimmed;
    if (digits.size() != 8)
        return {};
    for (QChar c : digits) {
        if (!c.isDigit())
            return {};
    }
    const QDate date(digits.mid(4).toInt(), digits.mid(2, 2).toInt(), digits.left(2).toInt());
    if (!date.isValid() || date < minimumDate() || date > maximumDate())
        return {};
    // The lowest date shows the special text (an empty box): typed, it is no date.
    if (date == minimumDate() && !specialValueText().isEmpty())
        return {};
    return date;
}

void DateEdit::StartTyping()
{
    QLineEdit *edit = lineEdit();
    const QString text = edit->text();
    const bool whole = edit->hasSelectedText() && edit->selectedText() == text;
    int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (whole || text.size() != TextLength || !ReadDate(text).isValid())
        from = 0;
    // The positions from the cursor on are typed again; those before it stay.
    typed_ = text.size() == TextLength ? text : Blanks;
    for (int i = qBound(0, from, TextLength); i < TextLength; ++i) {
        if (!IsSeparatorPosition(i))
            typed_[i] = u'_';
    }
    position_ = qBound(0, from, TextLength);
}

void DateEdit::TypeDigit(QChar digit)
{
    if (!Typing())
        StartTyping();
    while (position_ < TextLength && IsSeparatorPosition(position_))
        ++position_;
    if (position_ >= TextLength)
        return;
    typed_[position_++] = digit;
    if (!typed_.contains(u'_'))
        TakeTyped();
    else
        ShowTyped();
}

void DateEdit::EraseDigit()
{
    while (position_ > 0 && IsSeparatorPosition(position_ - 1))
        --position_;
    if (position_ > 0)
        typed_[--position_] = u'_';
    ShowTyped();
}

void DateEdit::ShowTyped()
{
    // The spin box must not read the unfinished text as a date of its own, nor correct a refused
    // one ("31/02" to the month's last day) while it waits to be corrected.
    const QSignalBlocker blocker(lineEdit());
    const QValidator *validator = lineEdit()->validator();
    lineEdit()->setValidator(nullptr);
    lineEdit()->setText(typed_);
    lineEdit()->setValidator(validator);
    int cursor = position_;
    while (cursor < TextLength && IsSeparatorPosition(cursor))
        ++cursor;
    lineEdit()->setCursorPosition(cursor);
}

void DateEdit::CancelTyped()
{
    typed_.clear();
    const QSignalBlocker blocker(lineEdit());
    const bool empty = date() == minimumDate() && !specialValueText().isEmpty();
    lineEdit()->setText(empty ? specialValueText() : textFromDateTime(dateTime()));
}

bool DateEdit::TakeTyped()
{
    if (!Typing())
        return true;
    const QDate date = ReadDate(typed_);
    if (!date.isValid()) {
        // The typed text stays for the user to correct (Escape drops it).
        Refuse(typed_);
        ShowTyped();
        return false;
    }
    CancelTyped();
    setDate(date);
    return true;
}

QString DateEdit::Caption() const
{
    return ControlCaption(this);
}

void DateEdit::Refuse(const QString &text)
{
    Dialogs().Error(InvalidDateMessage(Caption(), text, this));
}

void DateEdit::PasteDate()
{
    const QString pasted = Dialogs().ClipboardText();
    if (pasted.trimmed().isEmpty())
        return; // nothing to paste
    const QDate date = ReadDate(pasted);
    if (!date.isValid()) {
        Refuse(pasted.trimmed());
        return;
    }
    CancelTyped();
    setDate(date);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString text = event->text();
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            PasteDate();
        event->accept();
        return;
    }
    if (plain && text.size() == 1 && text[0].isDigit()) {
        if (!isReadOnly())
            TypeDigit(text[0]);
        event->accept();
        return;
    }
    if (Typing()) {
        switch (event->key()) {
        case Qt::Key_Backspace:
            EraseDigit();
            event->accept();
            return;
        case Qt::Key_Escape:
            CancelTyped();
            event->accept();
            return;
        default:
            break;
        }
        // Any other printable key is no part of a date.
        if (plain && !text.isEmpty() && text[0].isPrint()) {
            event->accept();
            return;
        }
        // Keys that move or leave take the typed date first; a refused one stays where it is.
        if (!TakeTyped()) {
            event->accept();
            return;
        }
    }
    QDateEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    // Another window becoming active (a message, another program) is no leaving: what was typed
    // waits for the user to come back.
    if (WindowSwitch(event)) {
        QDateEdit::focusOutEvent(event);
        ReturnFocus(event);
        return;
    }
    const LeavingControl leaving(this);
    const bool refused = !TakeTyped();
    QDateEdit::focusOutEvent(event);
    if (refused)
        ReturnFocus(event);
}

void DateEdit::ReturnFocus(const QFocusEvent *event)
{
    if (!WindowSwitch(event) && isEnabled() && isVisible())
        setFocus(Qt::OtherFocusReason);
    // The spin box showed its date again on leaving: the typed text comes back.
    if (Typing())
        ShowTyped();
}

void DateEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        FollowLocale();
    QDateEdit::changeEvent(event);
}

void DateEdit::FollowLocale()
{
    // The calendar is a window of its own, which does not inherit a later locale by itself; one
    // not built yet takes the control's when it is.
    if (QCalendarWidget *calendar = findChild<QCalendarWidget *>())
        calendar->setLocale(locale());
}

} // namespace vex::platform
