#pragma once
// The spelling the server gives a query's result columns. The datasets report field names in
// upper case, but PostgreSQL folds unquoted names to lower case and keeps quoted aliases as
// written ("Código"), so code that writes a column back into SQL (a search condition, an
// ordering) must use the server's own spelling.
#include <QString>
#include <QStringList>

namespace vex::platform {
class Query;
} // namespace vex::platform

// The result column names of the query's statement, in order, as the server spells them. The
// statement is run wrapped so that it returns no rows, with the query's parameters; an empty list
// when it cannot run (the query's own open will then report why). An open transaction is left as
// it was.
QStringList NomesColunasServidor(vex::platform::Query &Query);

// A field of the query as an SQL name in double quotes (a double quote inside it doubled): the
// first server name that equals the field name without regard to case; without one, the field
// name in lower case when it is all upper case (what an unquoted name becomes), else as given.
QString NomeColunaSQL(const QStringList &NomesServidor, const QString &NomeCampo);

// The name a column is shown under: the server's spelling of a quoted alias ("Código"); for a
// name the server folded to lower case, the field name (upper case, as unquoted names read).
QString NomeColunaExibido(const QStringList &NomesServidor, const QString &NomeCampo);
