#pragma once
// A pipeline over rows held in memory: for reports built by code from computed values, and for
// exercising the engine without a database.
#include "platform/report/report_pipeline.h"

#include <vector>

namespace vex::platform {

class MemoryPipeline : public ReportPipeline {
public:
    struct Column {
        QString name;
        FieldType type = FieldType::String;
    };

    explicit MemoryPipeline(std::vector<Column> columns);

    // Appends a row; its values follow the column order. Throws when the count differs.
    void AddRow(std::vector<Variant> values);
    void Clear();
    int RowCount() const { return int(rows_.size()); }
    int CurrentRow() const { return current_; }

    bool First() override;
    bool Next() override;
    bool Prior() override;
    bool IsEmpty() const override { return rows_.empty(); }
    bool HasField(const QString &name) const override;
    Variant Value(const QString &name) const override;
    FieldType TypeOf(const QString &name) const override;

private:
    int IndexOf(const QString &name) const;

    std::vector<Column> columns_;
    std::vector<std::vector<Variant>> rows_;
    int current_ = 0;
};

} // namespace vex::platform
