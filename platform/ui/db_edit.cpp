/*
 * Couples a line edit to a field through the callbacks of link_: data, active and editing changes
 * all reload the box with LoadField, and an update request runs WriteField. Each load recomputes
 * mask_, which WriteField later uses to check and extract the typed text, so the two must refer to
 * the same field.
 */
#include "platform/ui/db_edit.h"

#include "platform/db/errors.h"
#include "platform/db/field_errors.h"
#include "platform/db/user_value.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/field_caption.h"
#include "platform/ui/user_message.h"

#include <QKeyEvent>

namespace vex::platform {

DBEdit::DBEdit(QWidget *parent) : DBControl<QLineEdit>(parent)
{
    link_.OnDataChange = [this] { LoadField(); };
    link_.OnActiveChange = [this] { LoadField(); };
    link_.OnEditingChange = [this] { LoadField(); };
    link_.OnUpdateData = [this] { WriteField(); };
    connect(this, &QLineEdit::textEdited, this, [this] { LineTyped(loading_); });
    // Unlike textEdited, textChanged also fires for setText, so OnChange runs during loads too.
    connect(this, &QLineEdit::textChanged, this, [this] { Fire(OnChange); });
}

void DBEdit::SetEditMask(const QString &mask)
{
    ownMask_ = mask;
    // A full reload lays the field's value out under the new mask; text typed but not yet written
    // is replaced.
    LoadField();
}

void DBEdit::ApplyMask()
{
    Field *field = GetField();
    const QString mask = !ownMask_.isEmpty() ? ownMask_ : field ? field->EditMask() : QString();
    mask_ = vex::platform::EditMask(mask);
    // Setting even an identical mask makes QLineEdit rework its text and cursor, so an unchanged
    // one is skipped.
    if (inputMask() != mask_.QtMask())
        setInputMask(mask_.QtMask());
}

void DBEdit::LoadField()
{
    loading_ = true;
    // The mask goes first, so that setText fits the value into it.
    ApplyMask();
    Field *field = GetField();
    setReadOnly(!link_.CanModify());
    if (!field)
        setText(QString());
    else if (hasFocus() && link_.CanModify())
        setText(field->Text());
    else
        setText(field->DisplayText());
    setAlignment(field && field->GetAlignment() == Alignment::Right    ? Qt::AlignRight
                 : field && field->GetAlignment() == Alignment::Center ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft);
    loading_ = false;
}

void DBEdit::FocusChanged()
{
    // Edit text while focused, display text otherwise; a pending change stays as typed.
    if (!link_.IsModified())
        LoadField();
}

void DBEdit::WriteField()
{
    Field *field = GetField();
    if (!field)
        return;
    // A mask not filled in is refused in words; the typed text stays for the user to finish.
    if (!mask_.IsEmpty() && !mask_.IsBlank(displayText()) && !hasAcceptableInput())
        throw FieldValueError(FieldValueError::Reason::Incomplete, *field, displayText());
    bool removed = false;
    const QString typed =
        WithoutControlCharacters(mask_.IsEmpty() ? text() : mask_.ValueOf(displayText()), &removed);
    // Written before the notice below: if SetText throws, no removal is announced.
    field->SetText(typed);
    if (removed)
        Dialogs().Information(ControlCharactersRemoved(FieldCaption(*field, this), this));
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    // Esc gives up what was typed.
    if (event->key() == Qt::Key_Escape && link_.IsModified()) {
        link_.Reset();
        selectAll();
        // Accepted, so a surrounding dialog does not also close on this Esc.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace vex::platform
