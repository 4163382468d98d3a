#pragma once
// A whole number with up and down arrows, bound to a field. An empty field shows the lowest
// value; a value typed or stepped is written to the field when the control is left or stepped.
#include "platform/ui/db_control.h"
#include "platform/ui/notify_event.h"

#include <QSpinBox>

namespace vex::platform {

class DBSpinEdit : public DBControl<QSpinBox> {
    Q_OBJECT
public:
    explicit DBSpinEdit(QWidget *parent = nullptr);

    NotifyEvent OnChange;

private:
    void LoadField();
    void WriteField();
    void UserChanged();
    bool loading_ = false;
};

} // namespace vex::platform
