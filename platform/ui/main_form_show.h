#pragma once
// How a library's screen export shows its main form. Modal: the server's clock is compared with
// the local one first; more than 0.125 day apart either way, a warning replaces the form; either
// way the form is freed before returning. Not modal: the form is shown and stays alive, with no
// clock check.
#include "platform/db/datetime.h"

#include <functional>

namespace vex::platform {

class Form;

// The message shown instead of a modal form when the clocks disagree.
inline constexpr const char *ClockMismatchMessage =
    "Data/hora do servidor é muito diferente do computador local.";

// The local clock compared with the server's. Tests replace it to stand at a chosen moment; an
// empty function brings back the computer's own.
DateTime LocalClock();
void SetLocalClock(std::function<DateTime()> clock);

// More than 0.125 day apart either way; exactly 0.125 day still agrees.
bool ClocksDisagree(const DateTime &server, const DateTime &local);

// Shows the form as described above; `serverClock` reads the server's date and time. A failure
// to read it reaches the caller, and the form is freed still.
void ShowMainForm(Form *form, bool modal, const std::function<DateTime()> &serverClock);

} // namespace vex::platform
