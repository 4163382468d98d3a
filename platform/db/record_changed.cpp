/*
 * Walks the current record's fields and stops at the first that counts as a change, judging each
 * by the dataset's state.
 */
#include "platform/db/record_changed.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace vex::platform {

namespace {

bool FieldChanged(const Field &field, DataSetState state)
{
    if (field.IsBlob())
        return field.Modified();
    switch (state) {
    case dsEdit:
        return field.NewValue().AsString() != field.OldValue().AsString();
    case dsInsert:
        return !field.IsNull();
    // In other states a field that is not a blob cannot count as changed.
    default:
        return false;
    }
}

} // namespace

bool RecordChanged(const Dataset *dataset)
{
    if (!dataset || !dataset->Active() || dataset->CurrentRow() < 0)
        return false;
    for (const Field *field : dataset->Fields()) {
        if (FieldChanged(*field, dataset->State()))
            return true;
    }
    return false;
}

} // namespace vex::platform
