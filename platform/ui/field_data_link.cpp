#include "platform/ui/field_data_link.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/whole_change_filter.h"

namespace vex::platform {

FieldDataLink::FieldDataLink(QObject *parent) : QObject(parent) {}

void FieldDataLink::SetDataSource(DataSource *source)
{
    if (source_ == source)
        return;
    source_ = source;
    Attach();
    LayoutChange();
}

void FieldDataLink::SetFieldName(const QString &name)
{
    if (fieldName_ == name)
        return;
    fieldName_ = name;
    LayoutChange();
}

void FieldDataLink::Attach()
{
    for (const auto &connection : connections_)
        QObject::disconnect(connection);
    connections_.clear();
    if (!source_)
        return;
    DataSource *s = source_;
    // The notifications of a whole change (opened, closed, read again) show the control anew
    // once: the first as a new layout, the others let pass.
    const auto whole = [this](void (FieldDataLink::*follow)()) {
        return [this, follow] {
            Dataset *dataset = DataSet();
            if (!WholeChangeFilter::Telling(dataset))
                (this->*follow)();
            else if (!whole_.Repeats(dataset))
                LayoutChange();
        };
    };
    connections_ << connect(s, &DataSource::dataSetChanged, this, &FieldDataLink::LayoutChange)
                 << connect(s, &DataSource::layoutChanged, this,
                            whole(&FieldDataLink::LayoutChange))
                 << connect(s, &DataSource::stateChanged, this, whole(&FieldDataLink::StateChange))
                 << connect(s, &DataSource::scrolled, this, whole(&FieldDataLink::DataChange))
                 << connect(s, &DataSource::rowInserted, this, &FieldDataLink::DataChange)
                 << connect(s, &DataSource::rowRemoved, this, &FieldDataLink::DataChange)
                 // A post is starting: what is being typed goes into the field first (a value
                 // the field refuses ends the post with that error).
                 << connect(s, &DataSource::updateData, this, &FieldDataLink::UpdateRecord)
                 // A new format shows the value anew; what is being typed stays.
                 << connect(s, &DataSource::formatChanged, this,
                            [this](Field *field) {
                                if (field == field_ && !modified_ && OnDataChange)
                                    OnDataChange();
                            })
                 << connect(s, &DataSource::dataChanged, this,
                            [this, wholeRecord = whole(&FieldDataLink::DataChange)](Field *field) {
                                if (!field)
                                    wholeRecord();
                                else if (field == field_)
                                    DataChange();
                            })
                 << connect(s, &DataSource::recordChanged, this, [this](int row) {
                        Dataset *dataset = DataSet();
                        if (dataset && row == dataset->CurrentRow())
                            DataChange();
                    });
}

Dataset *FieldDataLink::DataSet() const
{
    return source_ ? source_->DataSet() : nullptr;
}

bool FieldDataLink::Active() const
{
    Dataset *dataset = DataSet();
    return source_ && source_->Enabled() && dataset && dataset->Active();
}

Field *FieldDataLink::GetField() const
{
    return Active() ? field_ : nullptr;
}

bool FieldDataLink::Editing() const
{
    if (!Active())
        return false;
    const DataSetState state = DataSet()->State();
    return state == dsEdit || state == dsInsert;
}

void FieldDataLink::SetReadOnly(bool readOnly)
{
    if (readOnly_ == readOnly)
        return;
    readOnly_ = readOnly;
    TellEditingChange();
}

void FieldDataLink::TellEditingChange()
{
    toldCanModify_ = CanModify();
    if (OnEditingChange)
        OnEditingChange();
}

bool FieldDataLink::CanModify() const
{
    Field *field = GetField();
    return !readOnly_ && field && field->Kind() == FieldKind::Data && !field->ReadOnly() &&
           !DataSet()->ReadOnly;
}

bool FieldDataLink::Edit()
{
    if (!CanModify())
        return false;
    if (!Editing() && source_->AutoEdit)
        source_->Edit();
    return Editing();
}

void FieldDataLink::UpdateRecord()
{
    if (!modified_)
        return;
    if (OnUpdateData)
        OnUpdateData();
    modified_ = false;
}

void FieldDataLink::Reset()
{
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void FieldDataLink::ResolveField()
{
    Dataset *dataset = DataSet();
    field_ = dataset && !fieldName_.isEmpty() ? dataset->FindField(fieldName_) : nullptr;
}

void FieldDataLink::DataChange()
{
    ResolveField();
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void FieldDataLink::StateChange()
{
    const bool active = Active();
    const bool editing = Editing();
    ResolveField();
    if (active != active_) {
        active_ = active;
        if (OnActiveChange)
            OnActiveChange();
    }
    if (editing != editing_) {
        editing_ = editing;
        if (!editing)
            modified_ = false;
        TellEditingChange();
    }
    if (!modified_)
        DataChange();
}

void FieldDataLink::LayoutChange()
{
    Field *before = field_;
    ResolveField();
    // Another field (or the first layout) is told as opened and as its editing switched; the
    // same field only what changed about it: its dataset opened or closed, its editing, or
    // whether it can be written. Its value is shown anew in any case.
    if (!laidOut_ || field_ != before) {
        laidOut_ = true;
        active_ = !Active(); // forces the active change below
        editing_ = !Editing();
    } else if (CanModify() != toldCanModify_) {
        editing_ = !Editing();
    }
    modified_ = false;
    StateChange();
}

} // namespace vex::platform
