#pragma once
// The save and delete protocol of the detail forms of both generations: the change of a query's
// current row and the writing of its change log as one database transaction.
#include <functional>

namespace vex::platform {

class Query;

// Runs `change` (a post, a delete) and writes the query's whole change log in a transaction of its
// database, joining one the caller opened; any row that fails to write fails the save. Then
// `inside` runs (dependent rows of the same transaction), the transaction commits and the change
// log is cleared. On any failure the transaction is rolled back, the change log is kept, `undo`
// runs, and the error is raised again.
void ApplyInTransaction(Query &table, const std::function<void()> &change,
                        const std::function<void()> &inside, const std::function<void()> &undo);

} // namespace vex::platform
