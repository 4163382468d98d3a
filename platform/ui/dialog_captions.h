#pragma once
// Captions of the standard dialogs in the library's active language: the buttons of message
// dialogs and input boxes, and the default caption of each kind of message.
#include "platform/ui/dialog_service.h"

#include <QString>

namespace vex::platform {

// The caption of the button that answers with a modal result (mrOk, mrCancel, mrYes, mrNo).
QString ButtonCaption(int modalResult);
QString MessageCaption(Message kind);
// The modal results of a set of buttons, in the order they are shown.
QList<int> ButtonResults(Buttons buttons);

} // namespace vex::platform
