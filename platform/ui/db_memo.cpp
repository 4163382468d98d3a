/*
 * Couples a multi-line text box to a field: LoadField shows the field's text, UserEdited handles
 * what the user types, and OnUpdateData stores the text without control characters. The flag
 * loading_ marks changes made by the code itself, because setPlainText emits textChanged just as
 * typing does.
 */
#include "platform/ui/db_memo.h"

#include "platform/db/user_value.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/field_caption.h"
#include "platform/ui/user_message.h"

#include <QTextCursor>

namespace vex::platform {

DBMemo::DBMemo(QWidget *parent) : DBControl<QPlainTextEdit>(parent)
{
    link_.OnDataChange = [this] { LoadField(); };
    link_.OnActiveChange = [this] { LoadField(); };
    link_.OnEditingChange = [this] { setReadOnly(!link_.CanModify()); };
    link_.OnUpdateData = [this] {
        Field *field = GetField();
        if (!field)
            return;
        // A NUL pasted from another program would cut the text where it is stored.
        bool removed = false;
        field->SetAsString(WithoutControlCharacters(toPlainText(), &removed));
        if (removed)
            Dialogs().Information(ControlCharactersRemoved(FieldCaption(*field, this), this));
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] { UserEdited(); });
}

void DBMemo::LoadField()
{
    loading_ = true;
    setReadOnly(!link_.CanModify());
    Field *field = GetField();
    setPlainText(field ? field->AsString() : QString());
    loading_ = false;
    Fire(OnChange);
}

void DBMemo::UserEdited()
{
    if (loading_)
        return;
    loading_ = true;
    if (maxLength_ > 0 && toPlainText().size() > maxLength_) {
        // setPlainText moves the cursor to the start, so its position is saved and capped to the
        // new length: with a limit of 10, a cursor at 12 goes to 10.
        const int cursor = textCursor().position();
        setPlainText(toPlainText().left(maxLength_));
        QTextCursor c = textCursor();
        c.setPosition(qMin(cursor, maxLength_));
        setTextCursor(c);
    }
    // Text and cursor are kept before BeginUserChange, because a LoadField during it would replace
    // the typed text with the field's.
    const QString typed = toPlainText();
    const int cursor = textCursor().position();
    loading_ = false;
    // Without a field the memo is a plain text box that keeps what is typed.
    if (!GetField()) {
        Fire(OnChange);
        return;
    }
    BeginUserChange([&] {
        loading_ = true;
        setPlainText(typed);
        QTextCursor c = textCursor();
        c.setPosition(qMin(cursor, static_cast<int>(typed.size())));
        setTextCursor(c);
        loading_ = false;
    });
    Fire(OnChange);
}

} // namespace vex::platform
