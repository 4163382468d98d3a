/*
 * Shows a form either freely or as a modal run guarded by a comparison of two clocks, the local
 * one being replaceable through SetLocalClock.
 */
#include "platform/ui/main_form_show.h"

#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"

#include <QScopeGuard>

namespace vex::platform {

namespace {

constexpr double ClockTolerance = 0.125;

std::function<DateTime()> &Clock()
{
    static std::function<DateTime()> clock;
    return clock;
}

} // namespace

DateTime LocalClock()
{
    return Clock() ? Clock()() : DateTime::Now();
}

void SetLocalClock(std::function<DateTime()> clock)
{
    Clock() = std::move(clock);
}

bool ClocksDisagree(const DateTime &server, const DateTime &local)
{
    // 0.125 day is three hours: 09:00 on the server agrees with 12:00 here but not with 12:01.
    return server - ClockTolerance > local || server + ClockTolerance < local;
}

void ShowMainForm(Form *form, bool modal, const std::function<DateTime()> &serverClock)
{
    if (!modal) {
        form->Show();
        return;
    }
    // Set before serverClock is called, so an exception from it frees the form too, and after the
    // non-modal return, which must leave the form alive.
    const auto release = qScopeGuard([form] { form->Free(); });
    if (ClocksDisagree(serverClock(), LocalClock())) {
        Dialogs().MessageDlg(QString::fromUtf8(ClockMismatchMessage), Message::Warning,
                             Buttons::Ok);
        return;
    }
    form->ShowModal();
}

} // namespace vex::platform
