/*
 * Picks the statement list for a kind of change and passes an apply on to the open query that
 * holds the current row.
 */
#include "platform/db/update_sql.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"

namespace vex::platform {

UpdateSQL::UpdateSQL(QObject *parent) : QObject(parent) {}

StringList &UpdateSQL::SQL(UpdateKind kind)
{
    switch (kind) {
    case ukInsert:
        return InsertSQL;
    case ukDelete:
        return DeleteSQL;
    case ukModify:
        break;
    }
    return ModifySQL;
}

const StringList &UpdateSQL::SQL(UpdateKind kind) const
{
    return const_cast<UpdateSQL *>(this)->SQL(kind);
}

void UpdateSQL::Apply(UpdateKind kind)
{
    // The cast gives null both for no dataset and for one that is not a Query.
    auto *query = qobject_cast<Query *>(dataset_);
    if (!query || !query->Active())
        throw DatasetError(QStringLiteral("The update object has no open query"));
    query->ApplyStatements(*this, kind);
}

} // namespace vex::platform
