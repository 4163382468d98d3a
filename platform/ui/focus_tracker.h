#pragma once
// Enter and exit of a control as the forms see them: switching to another window (a message box,
// another program) is neither. Leaving first writes the control's pending value, then runs its
// exit handler; when either raises (a silent Abort included) the focus goes back to the control,
// so that leaving is refused. A control is entered only once the control being left let the focus
// go, so a refusal that takes the focus back never leaves (nor exits) another control.
#include "platform/ui/notify_event.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QFocusEvent;
class QWidget;

namespace vex::platform {

// Whether the focus moves because another window became active (a message, another program) or
// a popup opened: the control is not left.
bool WindowSwitch(const QFocusEvent *event);

class FocusTracker {
public:
    void FocusIn(QWidget *control, QFocusEvent *event, const NotifyEvent &onEnter);
    // `commit` writes the control's pending value (may be empty).
    void FocusOut(QWidget *control, QFocusEvent *event, const std::function<void()> &commit,
                  const NotifyEvent &onExit);
    bool Entered() const { return entered_; }

private:
    // Enters the control; its enter handler runs only when one is given.
    void Enter(QWidget *control, const NotifyEvent *onEnter);

    bool entered_ = false;
    bool returning_ = false;
};

// A control of a window being left, from construction to destruction: its pending value is
// written, its exit runs and a refusal takes the focus back. Meanwhile the window may lose and
// regain its activation (a message box), which hands the focus to the control the user was
// moving to: that control is not entered yet. When the scope ends, the control that holds the
// focus is entered: the one the user moved to (its enter handler runs), or the control being left
// itself, which never left (no enter handler).
class LeavingControl {
public:
    explicit LeavingControl(QWidget *control);
    ~LeavingControl();
    LeavingControl(const LeavingControl &) = delete;
    LeavingControl &operator=(const LeavingControl &) = delete;

    // Whether the entry of `control` waits for a control of its window being left; then `enter`
    // is kept and runs (with whether the enter handler runs) when that scope ends.
    static bool Defers(QWidget *control, std::function<void(bool handler)> enter);

private:
    QPointer<QWidget> control_;
    QPointer<QWidget> window_;
    std::function<void(bool)> back_;
    QPointer<QWidget> arrived_;
    std::function<void(bool)> arrive_;
    LeavingControl *outer_;
};

// Enter and exit handlers for any widget, through an event filter.
class FocusEvents : public QObject {
    Q_OBJECT
public:
    // The handlers of a widget, made on first use.
    static FocusEvents &Of(QWidget *control);

    NotifyEvent OnEnter;
    NotifyEvent OnExit;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusEvents(QWidget *control);
    FocusTracker tracker_;
};

} // namespace vex::platform
