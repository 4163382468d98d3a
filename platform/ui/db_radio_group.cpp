/*
 * Ties a set of radio buttons to a code in a field. LoadField finds the item with IndexOf and
 * passes it to Show, while a click goes through UserChose and OnUpdateData writes Value().
 * Buttons, captions and codes are matched by index, so a change of captions or columns rebuilds
 * the buttons, and new codes only load the field again.
 */
#include "platform/ui/db_radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace vex::platform {

DBRadioGroup::DBRadioGroup(QWidget *parent)
    : DBControl<QGroupBox>(parent), group_(new QButtonGroup(this)), layout_(new QGridLayout(this))
{
    link_.OnDataChange = [this] { LoadField(); };
    link_.OnActiveChange = [this] { LoadField(); };
    link_.OnUpdateData = [this] {
        if (Field *field = GetField())
            field->SetAsString(Value());
    };
    // setChecked does not emit idClicked, so showing a field's value does not count as a user's
    // choice.
    connect(group_, &QButtonGroup::idClicked, this, [this](int index) { UserChose(index); });
}

void DBRadioGroup::SetItems(const QStringList &captions)
{
    items_ = captions;
    Rebuild();
}

void DBRadioGroup::SetValues(const QStringList &codes)
{
    values_ = codes;
    LoadField();
}

void DBRadioGroup::SetColumns(int columns)
{
    columns_ = qMax(1, columns);
    Rebuild();
}

QRadioButton *DBRadioGroup::Button(int index) const
{
    return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

void DBRadioGroup::Rebuild()
{
    qDeleteAll(buttons_);
    buttons_.clear();
    // Items run down the first column, then the next, as the desktop toolkit lays them out.
    const int rows = (static_cast<int>(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto *button = new QRadioButton(items_[i], this);
        group_->addButton(button, i);
        // With 5 items in 2 columns, rows is (5 + 2 - 1) / 2 = 3, so item 4 lands at row 4 % 3 =
        // 1, column 4 / 3 = 1.
        layout_->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
        buttons_.append(button);
    }
    // After this reset, Show fires OnChange for an item the field chooses, even when it is the
    // same index as before.
    itemIndex_ = -1;
    LoadField();
}

QString DBRadioGroup::ValueOf(int index) const
{
    if (index < 0)
        return {};
    // There may be fewer codes than captions: an item with a missing or empty code stores its
    // caption.
    if (index < values_.size() && !values_[index].isEmpty())
        return values_[index];
    return index < items_.size() ? items_[index] : QString();
}

QString DBRadioGroup::Value() const
{
    return ValueOf(itemIndex_);
}

void DBRadioGroup::Show(int index)
{
    // An exclusive group does not let its checked button be switched off, so exclusivity is lifted
    // to make the state with no button on possible.
    group_->setExclusive(false);
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(i == index);
    group_->setExclusive(true);
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    Fire(OnChange);
}

int DBRadioGroup::IndexOf(const Field &field) const
{
    if (field.IsNull())
        return -1;
    const QString value = field.AsString();
    for (int i = 0; i < items_.size(); ++i) {
        if (ValueOf(i) == value)
            return i;
    }
    return -1;
}

void DBRadioGroup::LoadField()
{
    const Field *field = GetField();
    Show(field ? IndexOf(*field) : -1);
}

void DBRadioGroup::UserChose(int index)
{
    if (index != itemIndex_)
        ChoiceMade([&] { Show(index); }, OnClick);
}

} // namespace vex::platform
