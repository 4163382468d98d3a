#pragma once
// A group of radio buttons bound to a field that stores the code of the chosen item: Values[i]
// for item i, or the item's caption when no values are given. A value matching no item leaves
// every button off. Choosing an item puts the dataset into edit and writes the code at once.
// OnClick runs when the user chooses; OnChange whenever the chosen item changes.
#include "platform/ui/db_control.h"

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace vex::platform {

class DBRadioGroup : public DBControl<QGroupBox> {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget *parent = nullptr);

    const QStringList &Items() const { return items_; }
    void SetItems(const QStringList &captions);
    const QStringList &Values() const { return values_; }
    void SetValues(const QStringList &codes);
    int Columns() const { return columns_; }
    void SetColumns(int columns);

    // The chosen item, -1 for none.
    int ItemIndex() const { return itemIndex_; }
    // The code of the chosen item ("" for none).
    QString Value() const;
    // The item a field's value chooses, -1 for none (a null or unknown value): what the group
    // shows for the field once it has followed it.
    int IndexOf(const Field &field) const;
    QRadioButton *Button(int index) const;

    NotifyEvent OnClick;
    NotifyEvent OnChange;

private:
    void Rebuild();
    QString ValueOf(int index) const;
    void LoadField();
    void Show(int index);
    void UserChose(int index);

    QStringList items_;
    QStringList values_;
    int columns_ = 1;
    int itemIndex_ = -1;
    QButtonGroup *group_;
    QGridLayout *layout_;
    QList<QRadioButton *> buttons_;
};

} // namespace vex::platform
