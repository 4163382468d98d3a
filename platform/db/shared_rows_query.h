#pragma once
// Rows read once for several queries of the same columns: one statement reads what each of them
// would read alone (with a column that tells whose each row is), and each query opens on its own
// share of those rows, as if it had run its SQL, without a round trip of its own. Any other Open
// runs the query's SQL as usual.
#include "platform/db/query.h"

#include <vector>

namespace vex::platform {

// A result holding the first `columns` columns of `source` (their names and types as they came)
// and, in the order given, the rows numbered in `rows`.
PgResult ResultRows(const PGresult *source, int columns, const std::vector<int> &rows);

class SharedRowsQuery : public Query {
    Q_OBJECT
public:
    using Query::Query;

    // Runs `sql` in the query's session with the query's parameters by name and keeps every
    // row: the rows several queries share.
    PgResult ReadShared(const QString &sql);
    // Opens on `rows` (a result of SQL's columns) instead of running SQL, this once; the
    // parameters keep their values. The query must be closed.
    void OpenOn(PgResult rows);

protected:
    PgResult FetchRows(PgSession &session, const QByteArray &text,
                       const std::vector<BoundValue> &values) override;

private:
    PgResult given_;
};

} // namespace vex::platform
