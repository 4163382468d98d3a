#pragma once
// Binds a control to one field of a data source. It follows the dataset (opened, closed, moved,
// values changed, edit state entered or left) and tells the control when to show the field's
// value again, when to switch between editable and read-only, and when to write what the user
// typed. The control reports a user change with Modified() and writes it in OnUpdateData.
#include "platform/db/whole_change_filter.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace vex::platform {

class DataSource;
class Dataset;
class Field;

class FieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit FieldDataLink(QObject *parent = nullptr);

    DataSource *GetDataSource() const { return source_; }
    void SetDataSource(DataSource *source);
    const QString &FieldName() const { return fieldName_; }
    void SetFieldName(const QString &name);

    // The bound field while the dataset is open, else nullptr.
    Field *GetField() const;
    Dataset *DataSet() const;
    bool Active() const;
    // The dataset is in edit or insert state.
    bool Editing() const;
    // The control's own read-only switch.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // The field can be written through this link: bound, open, a data field, and neither the
    // control, the field nor the dataset read-only.
    bool CanModify() const;
    // Puts the dataset into edit when the data source allows it (before-edit events may refuse
    // by raising); true when the dataset is being edited afterwards.
    bool Edit();

    // The user changed the control's value; it is written at UpdateRecord.
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    // Writes a pending change through OnUpdateData.
    void UpdateRecord();
    // Drops a pending change and shows the field's value again.
    void Reset();

    // Show the field's value (also when the link has no field: show nothing).
    std::function<void()> OnDataChange;
    // Write the control's value into the field.
    std::function<void()> OnUpdateData;
    // The dataset opened or closed, or the link's field changed.
    std::function<void()> OnActiveChange;
    // Edit state entered or left, or read-only switched.
    std::function<void()> OnEditingChange;

private:
    void Attach();
    void ResolveField();
    void DataChange();
    void StateChange();
    void LayoutChange();
    // OnEditingChange, remembering what it told.
    void TellEditingChange();

    QPointer<DataSource> source_;
    QString fieldName_;
    Field *field_ = nullptr;
    bool readOnly_ = false;
    bool modified_ = false;
    bool active_ = false;
    bool editing_ = false;
    // A layout was followed, and whether the field could be written when last told.
    bool laidOut_ = false;
    bool toldCanModify_ = false;
    WholeChangeFilter whole_;
    QList<QMetaObject::Connection> connections_;
};

} // namespace vex::platform
