#pragma once
// Links controls (and detail queries) to a dataset: it relays the dataset's changes while it is
// enabled, and several observers can connect to its signals.
#include "platform/db/dataset.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace vex::platform {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    Dataset *DataSet() const { return dataset_; }
    void SetDataSet(Dataset *dataset);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // A control's typing puts the dataset into edit when AutoEdit is on.
    bool AutoEdit = true;
    // The dataset's state, dsInactive without a dataset or when disabled.
    DataSetState State() const;
    // Puts the dataset into edit when AutoEdit allows and it is in browse state.
    void Edit();

    // Handlers in the desktop toolkit's shape; Qt signals below serve any number of observers.
    std::function<void(DataSource &, Field *)> OnDataChange;
    std::function<void(DataSource &)> OnStateChange;

signals:
    void stateChanged();
    // A field of the current record (nullptr: the whole record or the current row) changed.
    void dataChanged(vex::platform::Field *field);
    void recordChanged(int row);
    void scrolled();
    void layoutChanged();
    void rowInserted(int row);
    void rowRemoved(int row);
    // The data source now points at another dataset (or none).
    void dataSetChanged();
    // A post is starting: controls write the text being typed into their fields now.
    void updateData();
    // A field's formats or input mask changed: controls showing it read its texts anew.
    void formatChanged(vex::platform::Field *field);

private:
    void Connect();
    void Disconnect();
    QPointer<Dataset> dataset_;
    bool enabled_ = true;
    QList<QMetaObject::Connection> connections_;
};

} // namespace vex::platform
