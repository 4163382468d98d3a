#pragma once
// The database routines both generations of the system run alike, each on its own session: a
// lookup by key, the first value of a statement, a sequence's next value, the server's clock and
// user, an image read from a row, and the IN-list work table. Each runs on a short-lived query
// taken from the session's query factory and freed before it returns. The tables and columns are
// the caller's: this layer knows none of them.
#include "platform/db/datetime.h"
#include "platform/db/param.h"
#include "platform/db/variant.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vex::platform {

class Query;

// Where the values of an IN-list go: a key column, and one column per kind of value.
struct InListTable {
    QString table;
    QString keyColumn;
    QString numberColumn;
    QString dateColumn;
    QString textColumn;
};

class SessionRoutines {
public:
    // A new query on the session, holding `sql` when it is not empty.
    using QueryFactory = std::function<std::unique_ptr<Query>(const QString &sql)>;
    // How a lookup binds its key: as text, or with the key's own type.
    enum class KeyBinding { AsText, OwnType };

    // `inList`: the session's IN-list table, when its routines are used.
    explicit SessionRoutines(QueryFactory newQuery, InListTable inList = {});

    // "SELECT fields FROM table WHERE keyField = key", with "AND (condition)" when a condition is
    // given, opened. table and keyField must be plain names, fields one or several; a Null key
    // matches nothing.
    std::unique_ptr<Query> OpenKeyLookup(const QString &table, const QString &fields,
                                         const QString &keyField, const QString &condition,
                                         const Variant &key, KeyBinding binding) const;
    // One parameter per column of the query's current row, in column order, named after the
    // column, of its type, holding its value as text (empty for Null); nullptr when it has no row.
    static std::unique_ptr<Params> RowAsParams(const Query &query);
    // The lookup with the key bound with its own type, its row as parameters.
    std::unique_ptr<Params> LookupAsParams(const QString &table, const QString &fields,
                                           const QString &keyField, const QString &condition,
                                           const Variant &key) const;

    // The first column of the statement's first row; Null when it returns no row.
    Variant FirstValue(const QString &sql) const;
    // A column of a table of one row (a plain name, refused otherwise); Null when it has no row.
    Variant ColumnValue(const QString &table, const QString &column) const;

    // The next value of a sequence named with its schema. Any failure raises "Sequence <name> não
    // existe!", with the server's own error as the technical detail.
    double NextSequenceValue(const QString &sequence) const;

    // The server's date and time.
    DateTime ServerDateTime() const;
    // The session's login user (not the role it works as).
    QString SessionUser() const;

    // The image held in `column` of the statement's first row; nullptr when there is no row, the
    // value is Null or no image, or anything fails (it never raises).
    std::unique_ptr<QImage> ImageOrNull(const QStringList &sql, const QString &column) const;

    // Deletes the values of a key from the IN-list table.
    void ClearInList(int key) const;
    // Inserts one value under a key: numbers go to the number column, dates to the date column,
    // texts to the text column, each bound with its own type; any other value (Null, Boolean,
    // blob) raises "Tipo de dado inválido!" before the database is touched.
    void InsertInList(int key, const Variant &value) const;

private:
    QueryFactory newQuery_;
    InListTable inList_;
};

} // namespace vex::platform
