#pragma once
// Reading the rows that belong to another dataset's current row: a report band that prints the
// requests of an item, or the instalments of an order, opens its query again for each row.
#include <initializer_list>

namespace vex::platform {

class Dataset;
class Query;

// A parameter of the query and the field of the current row whose value it takes.
struct ParamFromField {
    const char *param;
    const char *field;
};

// Closes `query`, gives each parameter the value of its field in `row`'s current row, and opens
// it again.
void ReopenFromRow(Query &query, const Dataset &row, std::initializer_list<ParamFromField> params);

} // namespace vex::platform
