#pragma once
// A date (without time) bound to a field, typed as dd/mm/yyyy or picked from a calendar. An
// empty field shows an empty box; Delete with the whole text selected (or Ctrl+Delete) empties
// it. A date reaches the field as soon as the box takes it whole (the last digit typed, a day
// picked, a date pasted, the box emptied); one still being typed never does.
#include "platform/ui/date_edit.h"
#include "platform/ui/db_control.h"

namespace vex::platform {

class DBDateEdit : public DBControl<DateEdit> {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget *parent = nullptr);

    // The date shown; null when the box is empty.
    QDate Date() const;
    void SetDate(const QDate &date);

    NotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // A refused typed date keeps the focus: neither the field nor the exit handler sees a leave.
    void focusOutEvent(QFocusEvent *event) override;
    // The field's caption on screen.
    QString Caption() const override;

private:
    void LoadField();
    void WriteField();
    void UserChanged();

    bool loading_ = false;
};

} // namespace vex::platform
