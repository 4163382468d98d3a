#pragma once
// A drop-down bound to a key field whose items come from another dataset (the list source):
// each item shows ListField of a row and stands for its KeyField. Choosing an item puts the
// dataset into edit and writes the key at once. The items follow the list dataset.
#include "platform/db/whole_change_filter.h"
#include "platform/ui/db_control.h"

#include <QComboBox>

namespace vex::platform {

class DBLookupComboBox : public DBControl<QComboBox> {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    DataSource *ListSource() const { return listSource_; }
    void SetListSource(DataSource *source);
    const QString &KeyField() const { return keyField_; }
    void SetKeyField(const QString &name);
    // The shown field; with several names separated by ';' the first is shown.
    const QString &ListField() const { return listField_; }
    void SetListField(const QString &name);

    // The key of the chosen item (Null for none) and the text shown.
    Variant KeyValue() const;
    QString Text() const { return currentText(); }

    NotifyEvent OnClick;

private:
    void LoadItems();
    void LoadField();
    void UserChose(int index);

    QPointer<DataSource> listSource_;
    QString keyField_;
    QString listField_;
    QList<Variant> keys_;
    QList<QMetaObject::Connection> listConnections_;
    WholeChangeFilter wholeList_;
    bool loading_ = false;
};

} // namespace vex::platform
