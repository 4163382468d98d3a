#pragma once
// Sorting a list by a clicked column title: the query's SQL gets (or has replaced) its ordering
// section, which starts at the line "/* Clausula ORDER BY */", and the query is opened again. The
// column is written as a quoted SQL name spelt as the server spells the result column.
#include <QString>

namespace vex::platform {
class Query;
class StringList;
} // namespace vex::platform

// The ordering appended after a click: ascending, or descending when the SQL is already sorted
// ascending by that column (so repeated clicks alternate); without alternation, always ascending
// and without a direction.
enum class OrdemClique { Alterna, SempreAscendente };

// The first-generation rewrite: everything from the marker on is replaced; SQL without the marker
// is first wrapped as a sub-select "SELECT * FROM (…) X".
QString SqlOrdenadoPorColuna(const QString &sql, const QString &colunaSql, OrdemClique ordem);

// The second-generation rewrite, on the lines: drops the ordering section (from the last marker
// line after the first line), adds "/* Clausula WHERE */" when the SQL has none, then the marker
// and "ORDER BY" the column, always ascending.
void OrdenaLinhasSql(vex::platform::StringList &sql, const QString &colunaSql);

// A field of the query as a quoted SQL name in the server's spelling.
QString ColunaSqlDoCampo(vex::platform::Query &query, const QString &campo);

// OrdenaColuna of the first-generation list unit, on the dataset of the clicked column: sorts it
// by the field and opens it again (hourglass meanwhile); when the query is the filtered query of a
// first-generation list that owns it, the list's next filter starts with this ordering.
void OrdenaQueryPorCampo(vex::platform::Query &query, const QString &campo, OrdemClique ordem);
