/*
 * Takes a snapshot of the dataset at a notification within a whole change and compares it with the
 * last one kept.
 */
#include "platform/db/whole_change_filter.h"

#include "platform/db/dataset.h"

namespace vex::platform {

bool WholeChangeFilter::Telling(const Dataset *dataset)
{
    return dataset && dataset->WholeChange() != 0;
}

bool WholeChangeFilter::Repeats(const Dataset *dataset)
{
    if (!Telling(dataset))
        return false;
    // A dataset that is not active gets -1 for row and count, so its snapshots can still match.
    const bool active = dataset->Active();
    const Seen now{dataset,
                   dataset->WholeChange(),
                   dataset->OpenGeneration(),
                   int(dataset->State()),
                   active ? dataset->CurrentRow() : -1,
                   active ? dataset->RecordCount() : -1};
    if (now == seen_)
        return true;
    seen_ = now;
    return false;
}

} // namespace vex::platform
