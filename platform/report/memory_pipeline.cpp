/*
 * Holds a report's rows in memory, with current_ as the index of the row being read. The columns
 * are fixed at construction, and a name is looked up among them on each read. Next and Prior stop
 * at the ends, so Value can index the row directly once it knows there are rows.
 */
#include "platform/report/memory_pipeline.h"

#include <stdexcept>

namespace vex::platform {

MemoryPipeline::MemoryPipeline(std::vector<Column> columns) : columns_(std::move(columns)) {}

void MemoryPipeline::AddRow(std::vector<Variant> values)
{
    // Value uses a column's position as the index into the row, so a shorter row would be read
    // past its end.
    if (values.size() != columns_.size())
        throw std::invalid_argument("row does not match the pipeline's columns");
    rows_.push_back(std::move(values));
}

void MemoryPipeline::Clear()
{
    rows_.clear();
    // An old index could lie beyond the rows added next.
    current_ = 0;
}

bool MemoryPipeline::First()
{
    current_ = 0;
    return !rows_.empty();
}

bool MemoryPipeline::Next()
{
    // On the last row the index stays put: with 3 rows, 2 + 1 >= 3 returns false.
    if (current_ + 1 >= int(rows_.size()))
        return false;
    ++current_;
    return true;
}

bool MemoryPipeline::Prior()
{
    if (current_ == 0)
        return false;
    --current_;
    return true;
}

int MemoryPipeline::IndexOf(const QString &name) const
{
    // Among columns with equal names the first wins.
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool MemoryPipeline::HasField(const QString &name) const
{
    return IndexOf(name) >= 0;
}

Variant MemoryPipeline::Value(const QString &name) const
{
    const int column = IndexOf(name);
    if (column < 0 || rows_.empty())
        return Variant();
    return rows_[current_][column];
}

FieldType MemoryPipeline::TypeOf(const QString &name) const
{
    // The type comes from the column, so it is known even without rows.
    const int column = IndexOf(name);
    return column < 0 ? FieldType::Unknown : columns_[column].type;
}

} // namespace vex::platform
