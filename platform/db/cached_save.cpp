/*
 * Couples a query's pending change log to a database transaction: the rows are written inside the
 * try block, and the in-memory log is let go only after the commit has returned.
 */
#include "platform/db/cached_save.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

namespace vex::platform {

void ApplyInTransaction(Query &table, const std::function<void()> &change,
                        const std::function<void()> &inside, const std::function<void()> &undo)
{
    Database *database = table.GetDatabase();
    if (!database)
        throw DatabaseError(QStringLiteral("%1: sem sessão de banco de dados").arg(table.objectName()),
                            QString::fromLatin1(sqlstate::NotConnected));
    // A transaction joined here is also committed or rolled back here, so the caller's earlier
    // statements share its fate.
    if (!database->InTransaction())
        database->StartTransaction();
    try {
        change();
        table.ApplyUpdates(0);
        if (inside)
            inside();
        database->Commit();
    } catch (...) {
        if (database->InTransaction())
            database->Rollback();
        if (undo)
            undo();
        throw;
    }
    table.CommitUpdates();
}

} // namespace vex::platform
