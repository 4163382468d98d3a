#pragma once
// A multi-line text bound to a text field; the text reaches the field when the control is left.
// Without a field it is a plain text box (with its length limit).
#include "platform/ui/db_control.h"

#include <QPlainTextEdit>

namespace vex::platform {

class DBMemo : public DBControl<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);

    // At most this many characters can be typed (0: no limit).
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length; }

    NotifyEvent OnChange;

private:
    void LoadField();
    void UserEdited();

    int maxLength_ = 0;
    bool loading_ = false;
};

} // namespace vex::platform
