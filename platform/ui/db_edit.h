#pragma once
// A one-line edit bound to a field. Without the focus it shows the field's display text (display
// format, OnGetText); with the focus, when the field can be written, its edit text. The field's
// input mask applies unless the control has one of its own. The typed text reaches the field
// when the control is left (or at UpdateRecord).
#include "platform/ui/db_control.h"
#include "platform/ui/edit_mask.h"

#include <QLineEdit>

namespace vex::platform {

class DBEdit : public DBControl<QLineEdit> {
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);

    // The control's own mask in the desktop toolkit's notation ("99:99"); empty: the field's.
    const QString &EditMask() const { return ownMask_; }
    void SetEditMask(const QString &mask);

    // The text changed, typed or shown from the field.
    NotifyEvent OnChange;

protected:
    void FocusChanged() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void LoadField();
    void WriteField();
    void ApplyMask();

    QString ownMask_;
    vex::platform::EditMask mask_;
    bool loading_ = false;
};

} // namespace vex::platform
