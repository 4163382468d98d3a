/*
 * Lets a report walk a dataset and read its fields. Each call asks dataset() afresh, so a dataset
 * that was swapped or closed is noticed at the next call; with none active, moves return false and
 * reads give empty results. The moves act on the dataset's own cursor, so other users of that
 * dataset see it move.
 */
#include "platform/report/dataset_pipeline.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"

namespace vex::platform {

DatasetPipeline::DatasetPipeline(Dataset *dataset) : dataset_(dataset) {}

DatasetPipeline::DatasetPipeline(DataSource *source) : source_(source) {}

DatasetPipeline::~DatasetPipeline() = default;

Dataset *DatasetPipeline::dataset() const
{
    // Only one of the two pointers is set by a constructor, and a QPointer turns null when its
    // object is destroyed, so a lost source or dataset ends as nullptr here.
    Dataset *dataset = source_ ? source_->DataSet() : dataset_.data();
    return dataset && dataset->Active() ? dataset : nullptr;
}

bool DatasetPipeline::First()
{
    Dataset *d = dataset();
    if (!d)
        return false;
    d->First();
    return !d->IsEmpty();
}

bool DatasetPipeline::Next()
{
    Dataset *d = dataset();
    if (!d)
        return false;
    // Eof is tested after the step, so false means that no further row was reached.
    d->Next();
    return !d->Eof();
}

bool DatasetPipeline::Prior()
{
    Dataset *d = dataset();
    if (!d)
        return false;
    d->Prior();
    return !d->Bof();
}

bool DatasetPipeline::IsEmpty() const
{
    Dataset *d = dataset();
    return !d || d->IsEmpty();
}

Field *DatasetPipeline::FieldOf(const QString &name) const
{
    Dataset *d = dataset();
    return d ? d->FindField(name) : nullptr;
}

bool DatasetPipeline::HasField(const QString &name) const
{
    return FieldOf(name) != nullptr;
}

Variant DatasetPipeline::Value(const QString &name) const
{
    Field *field = FieldOf(name);
    // A field can exist while the dataset has no rows; the empty test avoids reading it without a
    // current row.
    return field && !IsEmpty() ? field->Value() : Variant();
}

FieldType DatasetPipeline::TypeOf(const QString &name) const
{
    Field *field = FieldOf(name);
    return field ? field->DataType() : FieldType::Unknown;
}

QString DatasetPipeline::DisplayText(const QString &name) const
{
    Field *field = FieldOf(name);
    return field && !IsEmpty() ? field->DisplayText() : QString();
}

} // namespace vex::platform
