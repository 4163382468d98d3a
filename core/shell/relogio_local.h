#pragma once
// The local clock that the screens compare with the server's. Tests replace it to stand at a
// chosen moment.
#include "platform/db/datetime.h"

#include <functional>

vex::platform::DateTime RelogioLocal();
// Replaces the clock; an empty function brings back the computer's own.
void DefineRelogioLocal(std::function<vex::platform::DateTime()> relogio);
