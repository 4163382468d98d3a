#pragma once
// A whole number with up and down arrows, bound to a field. A field that is empty or holds a
// value outside the spin's range shows what it holds (an empty field shows nothing), never a value
// it does not hold; the first step then brings the nearest value of the range. A value typed or
// stepped is written to the field at once.
#include "platform/ui/db_control.h"
#include "platform/ui/notify_event.h"

#include <QSpinBox>

#include <optional>

namespace vex::platform {

class DBSpinEdit : public DBControl<QSpinBox> {
    Q_OBJECT
public:
    explicit DBSpinEdit(QWidget *parent = nullptr);

    NotifyEvent OnChange;

    void stepBy(int steps) override;

protected:
    QString textFromValue(int value) const override;
    StepEnabled stepEnabled() const override;

private:
    void LoadField();
    void WriteField();
    void UserChanged();
    void Chosen();
    void Typed();
    // Shows `value` as the field's new value (no longer the text of a value out of range).
    void ShowValue(int value);
    bool loading_ = false;
    // The field's text while it is empty or out of range; the spin's value is then the nearest
    // end of the range, not shown.
    std::optional<QString> held_;
    bool heldAbove_ = false;
};

} // namespace vex::platform
