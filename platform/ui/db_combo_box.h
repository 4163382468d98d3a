#pragma once
// A drop-down of fixed items bound to a text field: the field holds the chosen item's text. In
// list style only the items can be chosen; in drop-down style any text can also be typed. A
// choice puts the dataset into edit and writes the field at once; typed text reaches the field
// when the control is left.
#include "platform/ui/db_control.h"

#include <QComboBox>

namespace vex::platform {

class DBComboBox : public DBControl<QComboBox> {
    Q_OBJECT
public:
    enum class Style { DropDown, DropDownList };

    explicit DBComboBox(QWidget *parent = nullptr, Style style = Style::DropDownList);

    void SetItems(const QStringList &items);
    QStringList Items() const;
    // The text shown (the field's value or the typed text).
    QString Text() const { return currentText(); }

    NotifyEvent OnChange;

private:
    void LoadField();
    void UserChose(int index);

    bool loading_ = false;
};

} // namespace vex::platform
