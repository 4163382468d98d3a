#pragma once
// What a user reads for an error: a plain sentence in the library's language that names the
// field by its caption on screen, for the errors users provoke by what they type (a value a
// field does not take, a key or check the server refuses, a value beyond its column) and for a
// lost connection. The technical text stays with the error for support.
#include <QString>

#include <exception>

class QObject;

namespace vex::platform {

// The message for `error`, in the language of the application object of `sender` (the control,
// grid or button whose handler raised it); empty when the error is none of those kinds, and the
// caller shows its own text. `namesField`, when given, tells whether the message names the field
// (a message that does not may give way to the server's own wording).
QString UserMessage(const std::exception &error, const QObject *sender = nullptr,
                    bool *namesField = nullptr);

// The technical text of an error: its message, and the server's detail on a line of its own.
QString TechnicalMessage(const std::exception &error);

// What to show a user: UserMessage when there is one, else the technical text.
QString ShownMessage(const std::exception &error, const QObject *sender = nullptr);

// The refusal of a typed text that is no date, naming the control by its caption.
QString InvalidDateMessage(const QString &caption, const QString &text, const QObject *sender);

// The information shown when control characters were left out of what the user typed.
QString ControlCharactersRemoved(const QString &caption, const QObject *sender);

} // namespace vex::platform
