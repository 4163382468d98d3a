#pragma once
// Whether the current record of a dataset holds a change: what the detail forms ask before they
// close.
namespace vex::platform {

class Dataset;

// False for no dataset, a closed one or one without a current record. Otherwise the first field
// that qualifies answers true: a blob field whose modified flag is set, whatever the state; in
// edit state another field whose new and old values differ as text; in insert state another field
// that is not Null (defaults given to a new record count as changes).
bool RecordChanged(const Dataset *dataset);

} // namespace vex::platform
