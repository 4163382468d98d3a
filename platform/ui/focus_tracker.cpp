/*
 * Turns raw focus events into one enter and one exit per visit to a control. FocusOut commits the
 * value and runs the exit handler inside a LeavingControl scope; a control of the same window that
 * gains the focus meanwhile is parked there by Defers and entered when the scope ends. The scopes
 * form a per-thread stack through `innermost`, so they must end in the reverse order of their
 * construction.
 */
#include "platform/ui/focus_tracker.h"

#include "platform/ui/application.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>

namespace vex::platform {

bool WindowSwitch(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason ||
           event->reason() == Qt::PopupFocusReason;
}

void FocusTracker::FocusIn(QWidget *control, QFocusEvent *, const NotifyEvent &onEnter)
{
    if (entered_ || returning_)
        return;
    if (LeavingControl::Defers(control, [this, control, &onEnter](bool handler) {
            Enter(control, handler ? &onEnter : nullptr);
        }))
        return;
    Enter(control, &onEnter);
}

void FocusTracker::Enter(QWidget *control, const NotifyEvent *onEnter)
{
    if (entered_)
        return;
    entered_ = true;
    if (onEnter && *onEnter)
        Application::Of(control).Guard(control, [&] { (*onEnter)(control); });
}

void FocusTracker::FocusOut(QWidget *control, QFocusEvent *event,
                            const std::function<void()> &commit, const NotifyEvent &onExit)
{
    if (!entered_ || WindowSwitch(event))
        return;
    // Cleared before the handlers run, so that focus coming back to this control during them
    // reaches Defers and is kept as its return.
    entered_ = false;
    const LeavingControl leaving(control);
    const bool left = Application::Of(control).Guard(control, [&] {
        if (commit)
            commit();
        if (onExit)
            onExit(control);
    });
    // A control that its own handlers disabled or hid cannot take the focus back, so it stays left
    // even after a refusal.
    if (left || !control->isEnabled() || !control->isVisible())
        return;
    // Refused: the focus stays in the control, as if it never left.
    entered_ = true;
    returning_ = true;
    // A control of this window that took the focus meanwhile was only deferred, so losing it here
    // runs no exit handler for it.
    control->setFocus(Qt::OtherFocusReason);
    returning_ = false;
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
}

namespace {
// The controls being left on this thread, innermost first.
thread_local LeavingControl *innermost = nullptr;
} // namespace

LeavingControl::LeavingControl(QWidget *control)
    : control_(control), window_(control->window()), outer_(innermost)
{
    innermost = this;
}

LeavingControl::~LeavingControl()
{
    // Popped first, so that the Defers call below sees only the outer scopes.
    innermost = outer_;
    if (control_ && back_ && control_->hasFocus()) {
        back_(false);
        return;
    }
    if (!arrived_ || !arrive_ || !arrived_->hasFocus())
        return;
    // A control of the same window being left further out decides in its turn.
    if (!Defers(arrived_, arrive_))
        arrive_(true);
}

bool LeavingControl::Defers(QWidget *control, std::function<void(bool)> enter)
{
    const QWidget *window = control->window();
    for (LeavingControl *scope = innermost; scope; scope = scope->outer_) {
        if (scope->window_.data() != window)
            continue;
        if (control == scope->control_) {
            scope->back_ = std::move(enter);
        } else {
            // A later arrival replaces an earlier one: when the focus goes to B and then to C,
            // only C can be entered.
            scope->arrived_ = control;
            scope->arrive_ = std::move(enter);
        }
        return true;
    }
    return false;
}

FocusEvents::FocusEvents(QWidget *control) : QObject(control)
{
    control->installEventFilter(this);
}

FocusEvents &FocusEvents::Of(QWidget *control)
{
    // Direct children only, as a recursive search could return the handlers of a nested widget.
    if (auto *existing = control->findChild<FocusEvents *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new FocusEvents(control);
}

bool FocusEvents::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn)
        tracker_.FocusIn(control, static_cast<QFocusEvent *>(event), OnEnter);
    else if (event->type() == QEvent::FocusOut)
        tracker_.FocusOut(control, static_cast<QFocusEvent *>(event), {}, OnExit);
    return false;
}

} // namespace vex::platform
