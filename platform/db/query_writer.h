#pragma once
// Writes cached rows of a query: through the statements of an update object (":OLD_X" is the
// old value of X), or through statements generated for one update table that locate the row
// by its key fields and write only what changed.
#include "platform/db/dataset.h"
#include "platform/db/pg_result_reader.h"
#include "platform/db/pg_session.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace vex::platform {

class Query;
class UpdateSQL;

class QueryWriter {
public:
    QueryWriter(Query &query, PgSession &session, const std::vector<ResultColumn> &columns);

    void WriteWithStatements(const UpdateSQL &statements, UpdateKind kind, int slot);
    void WriteGenerated(UpdateKind kind, int slot);

private:
    struct Table {
        QString name;
        Oid oid = 0;
        QHash<int, QString> byNumber;   // attnum -> column name
        QHash<QString, QString> byName; // lower-case name -> column name
        QStringList primaryKey;
        QHash<Oid, char> originKinds; // relkind of the tables the columns come from
    };
    const Table &UpdateTable();
    // The update table's column a field is written to, or an empty text for a display column.
    QString ColumnOf(const Field *field);
    std::vector<Field *> KeyFields();
    long long Run(const QString &text, const std::vector<BoundValue> &values);
    void CheckOneRow(long long rows, UpdateKind kind) const;

    Query &query_;
    PgSession &session_;
    const std::vector<ResultColumn> &columns_;
    std::optional<Table> table_;
};

} // namespace vex::platform
