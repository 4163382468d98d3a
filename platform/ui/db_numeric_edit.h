#pragma once
// Numeric and currency edits bound to a numeric field (see NumericEdit for the format). The
// typed number reaches the field when the control is left; a text that is no number, or a value
// the field's column cannot hold, is refused in words and stays typed with the focus.
#include "platform/ui/db_control.h"
#include "platform/ui/numeric_edit.h"

namespace vex::platform {

class DBNumericEdit : public DBControl<NumericEdit> {
    Q_OBJECT
public:
    explicit DBNumericEdit(QWidget *parent = nullptr);

    NotifyEvent OnChange;

protected:
    void Leaving() override {}
    bool HoldsTypedText() const override { return link_.IsModified(); }
    void FocusChanged() override;
    // Esc gives up what was typed.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void LoadField();
    void WriteField();

    bool loading_ = false;
};

// A money field: two places and the picture ",0.00;-,0.00".
class DBCurrencyEdit : public DBNumericEdit {
    Q_OBJECT
public:
    explicit DBCurrencyEdit(QWidget *parent = nullptr);
};

} // namespace vex::platform
