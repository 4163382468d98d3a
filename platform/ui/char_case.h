#pragma once
// Keeps what is typed into a one-line edit in upper or lower case, as an edit of the desktop
// toolkit platform did with its character case setting.
class QLineEdit;

namespace vex::platform {

enum class CharCase { Normal, Upper, Lower };

void SetCharCase(QLineEdit *edit, CharCase charCase);

} // namespace vex::platform
