/*
 * Recases the whole text after each user edit, by a handler that lives as long as the edit itself.
 */
#include "platform/ui/char_case.h"

#include <QLineEdit>
#include <QObject>

namespace vex::platform {

void SetCharCase(QLineEdit *edit, CharCase charCase)
{
    if (charCase == CharCase::Normal)
        return;
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, charCase](const QString &text) {
        const QString changed = charCase == CharCase::Upper ? text.toUpper() : text.toLower();
        if (changed == text)
            return;
        // setText moves the cursor to the end, so its place is saved first.
        const int cursor = edit->cursorPosition();
        edit->setText(changed);
        edit->setCursorPosition(cursor);
    });
}

} // namespace vex::platform
