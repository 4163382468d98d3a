/*
 * Stands between one dataset and its observers, passing the dataset's signals on as its own and,
 * for state and data changes, calling the matching handler afterwards. Connect and Disconnect keep
 * the connection list in step with dataset_, so a switch of datasets must run through both.
 * Disabling leaves the connections in place: the relaying slots test enabled_ as each signal
 * arrives.
 */
#include "platform/db/data_source.h"

namespace vex::platform {

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::~DataSource()
{
    Disconnect();
}

void DataSource::SetDataSet(Dataset *dataset)
{
    if (dataset_ == dataset)
        return;
    // The connections belong to the old dataset, so they go before the pointer moves; otherwise
    // the old dataset would keep driving these signals.
    Disconnect();
    dataset_ = dataset;
    Connect();
    emit dataSetChanged();
    emit stateChanged();
    emit layoutChanged();
}

void DataSource::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    // Set before the signals, so that a slot calling State() already gets the new answer.
    enabled_ = enabled;
    emit stateChanged();
    emit layoutChanged();
    if (OnStateChange)
        OnStateChange(*this);
}

DataSetState DataSource::State() const
{
    // dataset_ is a QPointer and turns null when the dataset is destroyed, which then reads as
    // inactive.
    if (!dataset_ || !enabled_)
        return dsInactive;
    return dataset_->State();
}

void DataSource::Edit()
{
    if (AutoEdit && dataset_ && dataset_->State() == dsBrowse)
        dataset_->Edit();
}

void DataSource::Connect()
{
    if (!dataset_)
        return;
    Dataset *ds = dataset_;
    auto relay = [this](auto signal) {
        return [this, signal](auto... args) {
            if (enabled_)
                emit(this->*signal)(args...);
        };
    };
    connections_ << connect(ds, &Dataset::stateChanged, this, [this] {
        if (!enabled_)
            return;
        emit stateChanged();
        if (OnStateChange)
            OnStateChange(*this);
    });
    connections_ << connect(ds, &Dataset::fieldChanged, this, [this](Field *field) {
        if (!enabled_)
            return;
        emit dataChanged(field);
        if (OnDataChange)
            OnDataChange(*this, field);
    });
    auto wholeRecord = [this] {
        if (OnDataChange)
            OnDataChange(*this, nullptr);
    };
    connections_ << connect(ds, &Dataset::recordChanged, this, [this, wholeRecord](int row) {
        if (!enabled_)
            return;
        emit recordChanged(row);
        emit dataChanged(nullptr);
        wholeRecord();
    });
    connections_ << connect(ds, &Dataset::scrolled, this, [this, wholeRecord] {
        if (!enabled_)
            return;
        emit scrolled();
        emit dataChanged(nullptr);
        wholeRecord();
    });
    connections_ << connect(ds, &Dataset::layoutChanged, this, [this, wholeRecord] {
        if (!enabled_)
            return;
        emit layoutChanged();
        emit dataChanged(nullptr);
        wholeRecord();
    });
    connections_ << connect(ds, &Dataset::rowInserted, this, relay(&DataSource::rowInserted));
    connections_ << connect(ds, &Dataset::rowRemoved, this, relay(&DataSource::rowRemoved));
    connections_ << connect(ds, &Dataset::updateRecord, this, relay(&DataSource::updateData));
    connections_ << connect(ds, &Dataset::fieldFormatChanged, this, [this](Field *field) {
        if (enabled_)
            emit formatChanged(field);
    });
    // Qt clears QPointers before it emits destroyed, so observers asking DataSet() here already
    // get null. Qt also drops the connections itself, and the list needs only clearing. This slot
    // runs even when disabled.
    connections_ << connect(ds, &QObject::destroyed, this, [this] {
        connections_.clear();
        emit dataSetChanged();
        emit layoutChanged();
    });
}

void DataSource::Disconnect()
{
    for (const auto &c : connections_)
        disconnect(c);
    connections_.clear();
}

} // namespace vex::platform
