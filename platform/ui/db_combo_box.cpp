/*
 * Keeps a combo box and its field in step. A chosen item is written at once through ChoiceMade,
 * while typed text only marks the record as changed and is written later by OnUpdateData. Both run
 * OnChange, as does each reload from the field.
 */
#include "platform/ui/db_combo_box.h"

#include <QLineEdit>

namespace vex::platform {

DBComboBox::DBComboBox(QWidget *parent, Style style) : DBControl<QComboBox>(parent)
{
    setEditable(style == Style::DropDown);
    setInsertPolicy(QComboBox::NoInsert);
    link_.OnDataChange = [this] { LoadField(); };
    link_.OnActiveChange = [this] { LoadField(); };
    link_.OnUpdateData = [this] {
        if (Field *field = GetField())
            field->SetAsString(currentText());
    };
    connect(this, &QComboBox::activated, this, [this](int index) { UserChose(index); });
    if (QLineEdit *edit = lineEdit()) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            // Entering edit reloads the field over the typed text, so a copy is kept to put back.
            const QString typed = edit->text();
            if (BeginUserChange([&] { edit->setText(typed); }))
                Fire(OnChange);
        });
    }
}

void DBComboBox::SetItems(const QStringList &items)
{
    loading_ = true;
    clear();
    addItems(items);
    loading_ = false;
    LoadField();
}

QStringList DBComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void DBComboBox::LoadField()
{
    loading_ = true;
    Field *field = GetField();
    const QString value = field ? field->AsString() : QString();
    // The match ignores case: a field holding "sp" selects the item "SP". With no match the index
    // is -1, and only an editable box can still show the value.
    const int index = findText(value, Qt::MatchFixedString);
    setCurrentIndex(index);
    if (isEditable() && index < 0)
        setEditText(value);
    loading_ = false;
    Fire(OnChange);
}

void DBComboBox::UserChose(int index)
{
    if (loading_)
        return;
    ChoiceMade(
        [&] {
            loading_ = true;
            setCurrentIndex(index);
            loading_ = false;
        },
        OnChange);
}

} // namespace vex::platform
