#pragma once
// Which field of a dataset's row a database error is about: the NOT NULL column the server
// names, the columns of the key or check that refused the row, the numeric field whose value
// is beyond its column (the server names no column for an overflow) or the text that is too long.
#include "platform/db/decimal.h"
#include "platform/db/variant.h"

namespace vex::platform {

class DatabaseError;
class Dataset;
class Field;

struct ErrorField {
    Field *field = nullptr; // nullptr: the error names no field of the row written
    Variant value;          // the field's value in the row
    Decimal largest;        // numeric overflow: the largest magnitude of the column
    int maxLength = 0;      // text too long: the column's length
    bool deleting = false;  // a key refused the delete of a row others refer to
};

// Works out the field from the error and the row it came from (DatabaseError::OriginDataSet);
// an error of a statement of its own (no dataset's row) is looked for in `edited`, the dataset
// whose control raised it, among the fields of its current row that were changed. A value beyond
// its column is looked for first in `typed`, the field the user was typing into. Asks the server
// for the columns of a named constraint; never raises.
ErrorField FieldOfError(const DatabaseError &error, Dataset *edited = nullptr,
                        const Field *typed = nullptr);

} // namespace vex::platform
