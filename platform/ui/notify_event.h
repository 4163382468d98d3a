#pragma once
// An event handler slot of a control in the desktop toolkit's shape: one argument, the control that
// raised it. Forms assign their handlers to these members (DBE_Codigo->OnExit = ...).
#include <functional>

class QObject;

namespace vex::platform {

using NotifyEvent = std::function<void(QObject *sender)>;

} // namespace vex::platform
