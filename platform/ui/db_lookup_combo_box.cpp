/*
 * Fills a combo box from the rows of a list dataset and keeps keys_ parallel to the items, so that
 * an item's index leads to the key stored in the bound field. Changes of the list source run
 * LoadItems, which ends in LoadField to select the item of the field's value again. A user's
 * choice goes through ChoiceMade, and the link's OnUpdateData writes KeyValue.
 */
#include "platform/ui/db_lookup_combo_box.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"

namespace vex::platform {

DBLookupComboBox::DBLookupComboBox(QWidget *parent) : DBControl<QComboBox>(parent)
{
    link_.OnDataChange = [this] { LoadField(); };
    link_.OnActiveChange = [this] { LoadField(); };
    link_.OnUpdateData = [this] {
        if (Field *field = GetField())
            field->SetValue(KeyValue());
    };
    // The activated signal comes from a choice of the user and not from setCurrentIndex, so
    // loading does not count as a choice.
    connect(this, &QComboBox::activated, this, [this](int index) { UserChose(index); });
}

void DBLookupComboBox::SetListSource(DataSource *source)
{
    // Without this, the former source would go on reloading the items after it was replaced.
    for (const auto &connection : listConnections_)
        disconnect(connection);
    listConnections_.clear();
    listSource_ = source;
    if (source) {
        // The list's whole change (opened, closed, read again) loads the items once.
        const auto whole = [this] {
            Dataset *list = listSource_ ? listSource_->DataSet() : nullptr;
            if (!wholeList_.Repeats(list))
                LoadItems();
        };
        for (auto signal : {&DataSource::layoutChanged, &DataSource::stateChanged})
            listConnections_ << connect(source, signal, this, whole);
        listConnections_ << connect(source, &DataSource::dataSetChanged, this,
                                    [this] { LoadItems(); });
        listConnections_ << connect(source, &DataSource::recordChanged, this,
                                    [this] { LoadItems(); })
                         << connect(source, &DataSource::rowInserted, this, [this] { LoadItems(); })
                         << connect(source, &DataSource::rowRemoved, this, [this] { LoadItems(); });
    }
    LoadItems();
}

void DBLookupComboBox::SetKeyField(const QString &name)
{
    keyField_ = name;
    LoadItems();
}

void DBLookupComboBox::SetListField(const QString &name)
{
    listField_ = name;
    LoadItems();
}

void DBLookupComboBox::LoadItems()
{
    loading_ = true;
    clear();
    keys_.clear();
    Dataset *list = listSource_ ? listSource_->DataSet() : nullptr;
    // A closed list or a field name that is not found leaves the box empty, and LoadField then
    // selects nothing.
    Field *key = list && list->Active() ? list->FindField(keyField_) : nullptr;
    Field *shown =
        list && list->Active() ? list->FindField(listField_.section(u';', 0, 0)) : nullptr;
    if (key && shown) {
        // Read row by row without moving the list dataset.
        for (int row = 0; row < list->RecordCount(); ++row) {
            keys_.append(list->ValueAt(row, key));
            addItem(shown->DisplayTextAt(row));
        }
    }
    loading_ = false;
    LoadField();
}

Variant DBLookupComboBox::KeyValue() const
{
    const int index = currentIndex();
    return index >= 0 && index < keys_.size() ? keys_[index] : Variant();
}

void DBLookupComboBox::LoadField()
{
    loading_ = true;
    Field *field = GetField();
    int index = -1;
    if (field && !field->IsNull()) {
        const Variant value = field->Value();
        // The first of equal keys wins: with keys 5, 7, 7 a value of 7 selects index 1. A value
        // that matches no key leaves -1, which shows no item.
        for (int i = 0; i < keys_.size() && index < 0; ++i) {
            if (keys_[i] == value)
                index = i;
        }
    }
    setCurrentIndex(index);
    loading_ = false;
}

void DBLookupComboBox::UserChose(int index)
{
    if (loading_)
        return;
    ChoiceMade(
        [&] {
            // Sets the chosen index again, since a LoadField run after the click would have put
            // the box back on the field's stored key.
            loading_ = true;
            setCurrentIndex(index);
            loading_ = false;
        },
        OnClick);
}

} // namespace vex::platform
