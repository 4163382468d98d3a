#pragma once
// Lost updates between two sessions: before a query writes the rows it changed, it locks them and
// finds out whether another session saved one of the same columns since this one read them, or
// removed the row. A save that would put back over another user's change is then refused instead
// of reverting it without a word; columns that only one side changed merge, since the query
// writes only what it changed.
#include <QStringList>

namespace vex::platform {

class Query;

enum class LinhaConcorrente {
    Nenhuma,  // every changed column still holds what this session read
    Alterada, // another session saved a column this session changed
    Excluida, // another session removed a row this session changed
};

// Locks (SELECT ... FOR UPDATE, in the caller's transaction) the rows of the query's change log
// that modify a row, located by the key fields in the query's update table, and compares each
// column this session changed, but those in `ignoradas` (stamps every save rewrites), with what
// the session read. The query's fields are named like the update table's columns.
LinhaConcorrente VerificaLinhasAlteradas(Query &query, const QStringList &ignoradas = {});

} // namespace vex::platform
