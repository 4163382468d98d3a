/*
 * Turns one cached row change into an INSERT, UPDATE or DELETE and runs it in the session. Either
 * the caller supplies the text and field values are bound to its parameters, or the text is
 * generated from provider flags and the catalog's description of the update table. That
 * description is loaded on first need and kept for the writer's life; mapping fields to columns
 * and choosing keys both build on it. Both ways end in Run, whose row count can be held to exactly
 * one for updates and deletes.
 */
#include "platform/db/query_writer.h"

#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/sql_parser.h"
#include "platform/db/update_sql.h"

#include <QRegularExpression>

namespace vex::platform {

namespace {

// Doubles inner quotes, so a"b becomes "a""b". Quoting also keeps the case of the catalog's names
// and allows reserved words as columns.
QString QuoteIdent(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString QueryName(const Query &query)
{
    return query.objectName().isEmpty() ? QStringLiteral("query") : query.objectName();
}

} // namespace

// Only references are kept, so the query, the session and the columns must outlive the writer.
QueryWriter::QueryWriter(Query &query, PgSession &session, const std::vector<ResultColumn> &columns)
    : query_(query), session_(session), columns_(columns)
{
}

// Returns the number of rows the server reports, or 0 when it reports none.
long long QueryWriter::Run(const QString &text, const std::vector<BoundValue> &values)
{
    PgResult result = session_.Execute(text.toUtf8(), values, false);
    const char *tuples = PQcmdTuples(result.get());
    return tuples && *tuples ? std::atoll(tuples) : 0;
}

// Zero rows and several rows raise UpdateError with different states, so a caller can tell a
// vanished row from an ambiguous key. The statement has already run by then; throwing does not
// undo it here.
void QueryWriter::CheckOneRow(long long rows, UpdateKind kind) const
{
    if (rows == 1)
        return;
    QString what = kind == ukDelete ? QStringLiteral("delete") : QStringLiteral("update");
    if (rows == 0)
        throw UpdateError(QStringLiteral("%1: Record not found or changed by another user (the %2 "
                                         "affected no row)")
                              .arg(QueryName(query_), what),
                          QString::fromLatin1(sqlstate::RowNotFound), rows);
    throw UpdateError(QStringLiteral("%1: the %2 affected %3 rows instead of 1")
                          .arg(QueryName(query_), what)
                          .arg(rows),
                      QString::fromLatin1(sqlstate::RowsAmbiguous), rows);
}

void QueryWriter::WriteWithStatements(const UpdateSQL &statements, UpdateKind kind, int slot)
{
    QString text = statements.SQL(kind).Text();
    if (text.trimmed().isEmpty())
        return; // nothing is written for this kind of change
    ParsedSql parsed = ParseSql(text);
    std::vector<BoundValue> values;
    for (const QString &name : parsed.names) {
        QString upper = name.toUpper();
        Field *field = nullptr;
        Variant value;
        // The order of these tests settles clashes. With a field PRICE, ":OLD_PRICE" is its old
        // value even if a field OLD_PRICE exists; without PRICE, the next branch takes OLD_PRICE
        // as a plain field.
        if (upper.startsWith(u"OLD_") && (field = query_.FindField(upper.mid(4)))) {
            value = query_.SlotOldValue(slot, field);
        } else if ((field = query_.FindField(upper))) {
            // Tested before the NEW_ prefix, so a field really named NEW_X wins over the new value
            // of X.
            value = query_.SlotValue(slot, field);
        } else if (upper.startsWith(u"NEW_") && (field = query_.FindField(upper.mid(4)))) {
            value = query_.SlotValue(slot, field);
        } else {
            throw DatasetError(
                QStringLiteral("%1: Field '%2' not found").arg(QueryName(query_), name));
        }
        values.push_back({value, field->DataType()});
    }
    long long rows = Run(parsed.text, values);
    // Applies here whatever CountUpdatedRecords says. An insert may touch any number of rows.
    if (kind != ukInsert)
        CheckOneRow(rows, kind);
}

// Fills table_ only at the very end, so a failed lookup leaves it unset and the next call starts
// over.
const QueryWriter::Table &QueryWriter::UpdateTable()
{
    if (table_)
        return *table_;
    Table t;
    t.name = query_.UpdateOptions.UpdateTableName.trimmed();
    if (t.name.isEmpty()) {
        // The table the first column comes from.
        for (const ResultColumn &c : columns_)
            if (c.table != 0) {
                // The regclass text comes back quoted, and with its schema, where the session's
                // search path requires it, so it can go into a statement as it is.
                PgResult r = session_.Execute(
                    "SELECT CAST(CAST($1 AS oid) AS regclass)::text",
                    {{Variant(static_cast<long long>(c.table)), FieldType::Largeint}}, true);
                t.name = QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
                break;
            }
        if (t.name.isEmpty())
            throw DatasetError(
                QStringLiteral("%1: no table to write to (set UpdateOptions.UpdateTableName)")
                    .arg(QueryName(query_)));
    } else {
        // The name goes into statements unquoted, so only a plain identifier with at most one
        // schema before it passes: "orbeq_mat.item_compra" does, "a.b.c" does not.
        static const QRegularExpression valid(
            QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
        if (!valid.match(t.name).hasMatch())
            throw DatasetError(
                QStringLiteral("%1: '%2' is not a table name").arg(QueryName(query_), t.name));
    }
    // to_regclass gives null for an unknown name, which leads to no rows and the error below
    // instead of a server error. The left join keeps tables without a primary key, whose columns
    // then read false. System and dropped columns are left out.
    PgResult r = session_.Execute(
        "SELECT c.oid, a.attnum, a.attname, COALESCE(a.attnum = ANY(i.indkey), false) "
        "FROM pg_catalog.pg_class c "
        "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT "
        "a.attisdropped "
        "LEFT JOIN pg_catalog.pg_index i ON i.indrelid = c.oid AND i.indisprimary "
        "WHERE c.oid = to_regclass($1) ORDER BY a.attnum",
        {{Variant(t.name), FieldType::String}}, true);
    const bool binary = PQbinaryTuples(r.get()) != 0;
    if (PQntuples(r.get()) == 0)
        throw DatasetError(
            QStringLiteral("%1: table '%2' not found").arg(QueryName(query_), t.name));
    std::vector<ResultColumn> cols = ReadColumns(session_, r.get());
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        t.oid = Oid(ReadCell(cols[0], r.get(), i, 0, binary).AsInteger());
        int number = int(ReadCell(cols[1], r.get(), i, 1, binary).AsInteger());
        QString name = ReadCell(cols[2], r.get(), i, 2, binary).AsString();
        t.byNumber.insert(number, name);
        t.byName.insert(name.toLower(), name);
        if (ReadCell(cols[3], r.get(), i, 3, binary).AsBoolean())
            t.primaryKey << name;
    }
    // Each other table is asked for its kind once, however many columns come from it. ColumnOf
    // needs this to tell a view from a table.
    for (const ResultColumn &c : columns_)
        if (c.table != 0 && c.table != t.oid && !t.originKinds.contains(c.table)) {
            PgResult k = session_.Execute(
                "SELECT relkind::text FROM pg_catalog.pg_class WHERE oid = CAST($1 AS oid)",
                {{Variant(static_cast<long long>(c.table)), FieldType::Largeint}}, true);
            t.originKinds.insert(c.table, PQntuples(k.get()) ? PQgetvalue(k.get(), 0, 0)[0] : '?');
        }
    table_ = std::move(t);
    return *table_;
}

// Finds the column by its number in the table first, so an alias does no harm: in "SELECT preco AS
// valor" the field valor is written to preco.
QString QueryWriter::ColumnOf(const Field *field)
{
    if (field->Kind() != FieldKind::Data)
        return {};
    const Table &t = UpdateTable();
    for (const ResultColumn &c : columns_) {
        if (c.name != field->FieldName())
            continue;
        if (c.table == t.oid && c.tableColumn > 0)
            return t.byNumber.value(c.tableColumn);
        // A column of another table is shown, not written; one of a view or an expression is
        // written to the update table's column of the same name.
        if (c.table != 0 && t.originKinds.value(c.table) != 'v')
            return {};
        // The first result column with the field's name decides; later ones of that name are not
        // looked at.
        break;
    }
    // Also reached by a data field that matches no result column. The text is empty when the table
    // has no such column.
    return t.byName.value(field->FieldName().toLower());
}

// Three sources in order: the names in UpdateOptions, then the fields flagged pfInKey, then the
// fields that map to the table's primary key. The first that yields a field is used alone.
std::vector<Field *> QueryWriter::KeyFields()
{
    std::vector<Field *> keys;
    const QString names = query_.UpdateOptions.KeyFields.trimmed();
    if (!names.isEmpty()) {
        for (const QString &n : names.split(u';', Qt::SkipEmptyParts))
            keys.push_back(query_.FieldByName(n.trimmed()));
    } else {
        for (Field *f : query_.Fields())
            if (f->Kind() == FieldKind::Data && (f->GetProviderFlags() & pfInKey))
                keys.push_back(f);
        if (keys.empty())
            for (Field *f : query_.Fields())
                if (UpdateTable().primaryKey.contains(ColumnOf(f)))
                    keys.push_back(f);
    }
    if (keys.empty())
        throw DatasetError(QStringLiteral("%1: no key fields to locate the row in %2")
                               .arg(QueryName(query_), UpdateTable().name));
    // A key that is only displayed cannot stand in the WHERE clause, so it is refused before any
    // text is built.
    for (Field *f : keys)
        if (ColumnOf(f).isEmpty())
            throw DatasetError(QStringLiteral("%1: key field '%2' is not a column of %3")
                                   .arg(QueryName(query_), f->FieldName(), UpdateTable().name));
    return keys;
}

void QueryWriter::WriteGenerated(UpdateKind kind, int slot)
{
    const Table &table = UpdateTable();
    std::vector<BoundValue> values;
    // Stores the value and returns its placeholder, so numbers and values stay in step. An update
    // with two changed columns and one non-null key gets $1 and $2 in SET and $3 in WHERE.
    auto bind = [&](const Field *f, const Variant &v) {
        values.push_back({v, f->DataType()});
        return u'$' + QString::number(values.size());
    };
    QStringList assignments; // "col = $n"
    QStringList insertColumns, insertValues;
    if (kind != ukDelete) {
        for (Field *f : query_.Fields()) {
            if (f->Kind() != FieldKind::Data || !(f->GetProviderFlags() & pfInUpdate))
                continue;
            QString column = ColumnOf(f);
            if (column.isEmpty())
                continue;
            Variant value = query_.SlotValue(slot, f);
            if (kind == ukInsert) {
                if (value.IsNullOrEmpty())
                    continue; // the column's default applies
                insertColumns << QuoteIdent(column);
                insertValues << bind(f, value);
            } else if (!query_.UpdateOptions.UpdateChangedFields ||
                       query_.SlotFieldChanged(slot, f)) {
                assignments << QuoteIdent(column) + QStringLiteral(" = ") + bind(f, value);
            }
        }
    }
    QString text;
    if (kind == ukInsert) {
        // An INSERT with an empty column list is not valid SQL, hence the DEFAULT VALUES form.
        // Passing the parts in one arg call keeps a "%1" inside a column name from being replaced
        // in turn.
        text = insertColumns.isEmpty()
                   ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table.name)
                   : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table.name, insertColumns.join(QStringLiteral(", ")),
                              insertValues.join(QStringLiteral(", ")));
        Run(text, values);
        return;
    }
    // An UPDATE needs at least one assignment. Returning here also means an unchanged row is not
    // checked for still being there.
    if (kind == ukModify && assignments.isEmpty())
        return; // nothing changed
    QStringList conditions;
    for (Field *f : KeyFields()) {
        // The old value locates the stored row even when the key itself was edited: a key changed
        // from 5 to 7 sets 7 where the column is 5.
        Variant old = query_.SlotOldValue(slot, f);
        QString column = QuoteIdent(ColumnOf(f));
        // "= NULL" matches no row in SQL, so a null key needs IS NULL. It binds nothing, and the
        // numbering goes on without a gap.
        conditions << (old.IsNull() ? column + QStringLiteral(" IS NULL")
                                    : column + QStringLiteral(" = ") + bind(f, old));
    }
    QString where = conditions.join(QStringLiteral(" AND "));
    if (kind == ukModify)
        text = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                   .arg(table.name, assignments.join(QStringLiteral(", ")), where);
    else
        text = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table.name, where);
    long long rows = Run(text, values);
    // With this option off, an update or delete that hits no row or several passes without an
    // error.
    if (query_.UpdateOptions.CountUpdatedRecords)
        CheckOneRow(rows, kind);
}

} // namespace vex::platform
