#pragma once
// A check box bound to a field that holds one value when ticked and another when not ("1" and
// "0"; a value may list several accepted texts separated by ';', the first is written). A value
// matching neither shows the box unticked. A click of the user puts the dataset into edit,
// writes the field at once and runs OnClick; OnClick also runs when the box follows a new value
// of its field and its state changes, as the forms rely on.
#include "platform/ui/db_control.h"

#include <QCheckBox>

namespace vex::platform {

class DBCheckBox : public DBControl<QCheckBox> {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget *parent = nullptr);

    const QString &ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString &value);
    const QString &ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString &value);

    bool Checked() const { return isChecked(); }
    // The state as code sets it: OnClick runs when it changes; the field is not written.
    void SetChecked(bool checked);

    NotifyEvent OnClick;

protected:
    void nextCheckState() override;

private:
    bool FieldChecked() const;
    void LoadField();
    void WriteField();
    void ShowState(bool checked, bool click);

    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};

} // namespace vex::platform
