/*
 * Sets a query's parameters between its Close and Open, so the rows read answer to the new values;
 * an empty list reopens it with its parameters untouched.
 */
#include "platform/db/reopen_from_row.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

namespace vex::platform {

void ReopenFromRow(Query &query, const Dataset &row, std::initializer_list<ParamFromField> params)
{
    query.Close();
    for (const ParamFromField &p : params)
        query.ParamByName(QString::fromLatin1(p.param))
            .SetValue(row.FieldByName(QString::fromLatin1(p.field))->Value());
    query.Open();
}

} // namespace vex::platform
