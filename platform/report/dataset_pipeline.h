#pragma once
// A pipeline over a dataset, directly or through a data source (whose dataset may change): the
// report walks the dataset's rows and prints its fields as the fields show themselves.
#include "platform/report/report_pipeline.h"

#include <QPointer>

namespace vex::platform {

class Dataset;
class DataSource;
class Field;

class DatasetPipeline : public ReportPipeline {
public:
    explicit DatasetPipeline(Dataset *dataset);
    explicit DatasetPipeline(DataSource *source);
    ~DatasetPipeline() override;

    // The dataset read now; nullptr when there is none or it is closed.
    Dataset *dataset() const;

    bool First() override;
    bool Next() override;
    bool Prior() override;
    bool IsEmpty() const override;
    bool HasField(const QString &name) const override;
    Variant Value(const QString &name) const override;
    FieldType TypeOf(const QString &name) const override;
    // The field's display text: its display format and OnGetText apply.
    QString DisplayText(const QString &name) const override;

private:
    Field *FieldOf(const QString &name) const;

    QPointer<Dataset> dataset_;
    QPointer<DataSource> source_;
};

} // namespace vex::platform
