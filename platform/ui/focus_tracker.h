#pragma once
// Enter and exit of a control as the forms see them: switching to another window (a message box,
// another program) is neither. Leaving first writes the control's pending value, then runs its
// exit handler; when either raises (a silent Abort included) the focus goes back to the control,
// so that leaving is refused.
#include "platform/ui/notify_event.h"

#include <QObject>

#include <functional>

class QFocusEvent;
class QWidget;

namespace vex::platform {

class FocusTracker {
public:
    void FocusIn(QWidget *control, QFocusEvent *event, const NotifyEvent &onEnter);
    // `commit` writes the control's pending value (may be empty).
    void FocusOut(QWidget *control, QFocusEvent *event, const std::function<void()> &commit,
                  const NotifyEvent &onExit);
    bool Entered() const { return entered_; }

private:
    bool entered_ = false;
    bool returning_ = false;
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
