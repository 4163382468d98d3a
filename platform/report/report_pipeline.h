#pragma once
// The rows a report prints: a cursor over a data source, read by field name.
#include "platform/db/field_type.h"
#include "platform/db/variant.h"

#include <QString>
#include <QStringList>

namespace vex::platform {

class ReportPipeline {
public:
    virtual ~ReportPipeline() = default;

    // Moves to the first row; false when there is none.
    virtual bool First() = 0;
    // Moves to the next row; false (staying on the last row) when there is none.
    virtual bool Next() = 0;
    // Moves back one row; false when already on the first.
    virtual bool Prior() = 0;
    virtual bool IsEmpty() const = 0;

    // Field names are matched without regard to case; a missing field reads as Null.
    virtual bool HasField(const QString &name) const = 0;
    virtual Variant Value(const QString &name) const = 0;
    virtual FieldType TypeOf(const QString &name) const = 0;
    // The current value as the source shows it when the report item sets no format of its own.
    virtual QString DisplayText(const QString &name) const;
};

} // namespace vex::platform
