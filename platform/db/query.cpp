/*
 * Loads the rows of an SQL statement into an in-memory dataset, re-reads them when a master row
 * moves, and writes cached changes back. An open goes from the parsed text and the parameter
 * values through FetchRows to ReadResult, which defines the fields and fills the store. The result
 * columns kept by that open are what a later apply run hands to its QueryWriter, so generated
 * writes rely on an earlier open. Values taken from the master stay unbound, which lets the next
 * open replace them.
 */
#include "platform/db/query.h"

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/pg_result_reader.h"
#include "platform/db/pg_session.h"
#include "platform/db/query_writer.h"
#include "platform/db/sql_parser.h"
#include "platform/db/update_sql.h"

#include <QPointer>

namespace vex::platform {

// The QPointers turn null when their object is destroyed, so the query may outlive its database,
// master or update object. The parsed text counts only while parsedValid is true.
struct Query::Private {
    QPointer<Database> database;
    // The database of the last successful open. It can differ from the one set now, and it is the
    // one to unregister from.
    QPointer<Database> registeredWith;
    QPointer<DataSource> master;
    QPointer<UpdateSQL> updateObject;
    QList<QMetaObject::Connection> masterConnections;
    ParsedSql parsed;
    bool parsedValid = false;
    // Columns of the last opened result. The writer is given this vector itself, so it must stay
    // in place during an apply run.
    std::vector<ResultColumn> columns;
    std::unique_ptr<QueryWriter> writer; // during an apply run
};

Query::Query(QObject *parent) : Dataset(parent), q_(std::make_unique<Private>())
{
    SQL.OnChange = [this] {
        // A new statement: the query closes and its parameters follow the new text by name.
        Close();
        // Has to come before RebuildParams, which reads the names through Parsed and would
        // otherwise get those of the old text.
        q_->parsedValid = false;
        RebuildParams();
    };
}

Query::~Query()
{
    // Left to the QObject destructor, these connections would end only after q_ is gone, and a
    // master signal in between would reach a half-destroyed query.
    for (const auto &c : q_->masterConnections)
        disconnect(c);
    if (q_->registeredWith)
        q_->registeredWith->UnregisterDataSet(this);
}

// A database set directly wins over the name. The name is looked up again at each call, so nothing
// found by name is kept here.
Database *Query::GetDatabase() const
{
    if (q_->database)
        return q_->database;
    if (!databaseName_.isEmpty())
        return Database::Find(databaseName_);
    return nullptr;
}

// Rows read from one database must not stay open against another, so a real change closes the
// query first; setting the same database again leaves it open.
void Query::SetDatabase(Database *database)
{
    if (q_->database != database)
        Close();
    q_->database = database;
}

void Query::SetDatabaseName(const QString &name)
{
    // A change of case alone, such as "Main" to "MAIN", keeps the query open, though the new
    // spelling is stored.
    if (databaseName_.compare(name, Qt::CaseInsensitive) != 0)
        Close();
    databaseName_ = name;
}

// The session statements run on; registers the query so that closing the database closes it.
static Database &ResolveDatabase(const Query &query, const QString &databaseName)
{
    Database *db = query.GetDatabase();
    if (!db) {
        if (databaseName.isEmpty())
            throw DatasetError(QStringLiteral("%1: no database is set")
                                   .arg(query.objectName().isEmpty() ? QStringLiteral("query")
                                                                     : query.objectName()));
        throw DatasetError(QStringLiteral("Database '%1' not found").arg(databaseName));
    }
    return *db;
}

// Parses on first use after a change of the SQL and then reuses the result. The reference stays
// valid, but its content is replaced by the next parse.
const ParsedSql &Query::Parsed() const
{
    if (!q_->parsedValid) {
        q_->parsed = ParseSql(SQL.Text());
        q_->parsedValid = true;
    }
    return q_->parsed;
}

QString Query::ServerText() const
{
    return Parsed().text;
}

std::vector<QString> Query::ParameterNames() const
{
    return Parsed().names;
}

void Query::RebuildParams()
{
    params_.Rebuild(ParameterNames());
}

// Gives the values in the order of the parsed names, which has to match the $n numbers in the
// parsed text. Only the names of SQL itself are bound, even when an override of ParameterNames
// offers more.
std::vector<BoundValue> Query::BoundParams()
{
    FillFromMaster();
    std::vector<BoundValue> values;
    for (const QString &name : Parsed().names) {
        const Param &p = params_.ParamByName(name);
        values.push_back({p.Value(), p.DataType()});
    }
    return values;
}

void Query::InternalOpen()
{
    Database &db = ResolveDatabase(*this, databaseName_);
    std::vector<BoundValue> values = BoundParams();
    PgSession &session = db.Session();
    PgResult result = FetchRows(session, Parsed().text.toUtf8(), values);
    // A command without a result set, such as an UPDATE without RETURNING, ends up here.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        throw DatasetError(
            QStringLiteral("%1: the statement returns no rows to open")
                .arg(objectName().isEmpty() ? QStringLiteral("query") : objectName()));
    q_->columns = ReadColumns(session, result.get());
    ReadResult(session, result.get(), q_->columns);
    // Needs the fields that ReadResult has just defined.
    MarkRequiredFields(session);
    // Registration waits until the rows are in, so a failed open leaves the earlier one as it was.
    // Re-opening on the same database does not register twice.
    if (q_->registeredWith != &db) {
        if (q_->registeredWith)
            q_->registeredWith->UnregisterDataSet(this);
        db.RegisterDataSet(this);
        q_->registeredWith = &db;
    }
}

PgResult Query::FetchRows(PgSession &session, const QByteArray &text,
                          const std::vector<BoundValue> &values)
{
    return session.Execute(text, values, true);
}

void Query::ReadResult(PgSession &, const PGresult *result,
                       const std::vector<ResultColumn> &columns)
{
    std::vector<ColumnInfo> infos;
    for (const ResultColumn &c : columns)
        infos.push_back({c.name, c.type, c.size, c.precision, c.scale});
    DefineColumns(infos);
    // A field's place in the store need not be the column's place in the result, so the target of
    // column i is looked up by name.
    std::vector<int> storeColumns;
    for (const ResultColumn &c : columns)
        storeColumns.push_back(FieldByName(c.name)->Storage());
    ReadRows(columns, result, PQbinaryTuples(result) != 0, storeColumns, Store());
}

// Parses the given text on its own, leaving the cached parse of SQL alone, and fills the master's
// values first, as an open does.
PgResult Query::RunWithParams(const QString &sql, bool wantRows)
{
    Database &db = ResolveDatabase(*this, databaseName_);
    FillFromMaster();
    const ParsedSql parsed = ParseSql(sql);
    std::vector<BoundValue> values;
    for (const QString &name : parsed.names) {
        const Param &p = params_.ParamByName(name);
        values.push_back({p.Value(), p.DataType()});
    }
    return db.Session().Execute(parsed.text.toUtf8(), values, wantRows);
}

// New fields of NOT NULL columns without a default are required, as the desktop toolkit
// learnt from the server: a row without their value is refused at the post.
void Query::MarkRequiredFields(PgSession &session)
{
    // Only columns of the table the rows are written to: a joined table's columns are shown.
    Oid table = 0;
    const QString name = UpdateOptions.UpdateTableName.trimmed();
    if (!name.isEmpty()) {
        table = session.TableOid(name);
    } else {
        // Without a table name, the first column that comes from a table decides. An expression
        // has table 0 and is passed over: with origins 0, 500, 700 the table is 500.
        for (const ResultColumn &c : q_->columns)
            if (c.table != 0) {
                table = c.table;
                break;
            }
    }
    if (table == 0)
        return;
    std::vector<std::pair<Oid, int>> origins;
    std::vector<Field *> fields;
    for (Field *f : NewFields())
        for (const ResultColumn &c : q_->columns)
            if (c.name == f->FieldName() && c.table == table && c.tableColumn > 0) {
                // The two lists grow together, so required[i] below belongs to fields[i].
                origins.emplace_back(c.table, c.tableColumn);
                fields.push_back(f);
                break;
            }
    if (origins.empty())
        return;
    std::vector<bool> required = session.RequiredColumns(origins);
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i]->SetRequired(required[i]);
}

void Query::InternalClose()
{
    q_->writer.reset();
}

void Query::ExecSQL()
{
    Database &db = ResolveDatabase(*this, databaseName_);
    std::vector<BoundValue> values = BoundParams();
    PgResult result = db.Session().Execute(Parsed().text.toUtf8(), values, false);
    const char *tuples = PQcmdTuples(result.get());
    // The server's count arrives as text and is empty for commands such as CREATE TABLE, which
    // gives 0.
    rowsAffected_ = tuples && *tuples ? std::atoll(tuples) : 0;
}

// ---- master–detail ----------------------------------------------------------------------------

DataSource *Query::GetDataSource() const
{
    return q_->master;
}

void Query::SetDataSource(DataSource *master)
{
    // The old links go first; otherwise setting the same master twice would re-open the detail
    // twice for one move.
    for (const auto &c : q_->masterConnections)
        disconnect(c);
    q_->masterConnections.clear();
    q_->master = master;
    if (!master)
        return;
    auto follow = [this] { MasterChanged(); };
    q_->masterConnections << connect(master, &DataSource::scrolled, this, follow)
                          << connect(master, &DataSource::layoutChanged, this, follow)
                          << connect(master, &DataSource::dataSetChanged, this, follow)
                          << connect(master, &DataSource::recordChanged, this,
                                     [this](int) { MasterChanged(); });
}

// Runs before values are bound. A parameter without a same-named master field keeps its value, and
// with no active master nothing changes.
void Query::FillFromMaster()
{
    DataSource *master = q_->master;
    Dataset *dataset = master ? master->DataSet() : nullptr;
    if (!dataset || !dataset->Active())
        return;
    QStringList names = MasterFields.split(u';', Qt::SkipEmptyParts);
    for (int i = 0; i < params_.Count(); ++i) {
        Param &p = params_[i];
        if (p.Bound())
            continue; // a value given by code wins
        if (!names.isEmpty() && !names.contains(p.Name(), Qt::CaseInsensitive))
            continue;
        if (Field *f = dataset->FindField(p.Name())) {
            p.SetValue(f->Value());
            // Left unbound so that the next fill replaces it. If it stayed bound, the check above
            // would skip it and the detail would stick to the first master row.
            p.SetBound(false);
        }
    }
}

// A closed detail stays closed when the master moves, and an open one closes along with its
// master.
void Query::MasterChanged()
{
    DataSource *master = q_->master;
    Dataset *dataset = master ? master->DataSet() : nullptr;
    if (!Active())
        return;
    if (!dataset || !dataset->Active()) {
        Close();
        return;
    }
    if (dataset->State() == dsEdit || dataset->State() == dsInsert)
        return; // the master's key is being typed: follow it once it is posted
    // The detail shows the rows of the master's current row.
    Close();
    // Opening collects the parameters again through BoundParams, which picks up the master's new
    // key.
    Open();
}

// ---- writes -------------------------------------------------------------------------------------

UpdateSQL *Query::UpdateObject() const
{
    return q_->updateObject;
}

// Passing null returns the query to generated statements.
void Query::SetUpdateObject(UpdateSQL *updateObject)
{
    q_->updateObject = updateObject;
    if (updateObject)
        updateObject->SetDataSet(this);
}

void Query::SetFlagField(const QStringList &fields, ProviderFlags flags)
{
    for (const QString &name : fields) {
        Field *f = FieldByName(name);
        f->SetProviderFlags(flags);
        f->SetRequired(false);
    }
}

// Since a later key also acts on fields matched earlier, order shows in the result. With keys A
// and B, field A gets all three flags from A and then loses pfInWhere to B, while field B ends
// with all three. Both keep pfInKey, the flag by which generated statements find their keys.
void Query::SetFlagKey(const QStringList &keys)
{
    for (Field *f : Fields())
        for (const QString &key : keys) {
            if (f->FieldName() == key)
                f->SetProviderFlags(pfInUpdate | pfInWhere | pfInKey);
            else
                f->SetProviderFlags(f->GetProviderFlags() & ~unsigned(pfInWhere));
        }
}

QStringList Query::KeyFieldNames() const
{
    if (!UpdateOptions.KeyFields.trimmed().isEmpty()) {
        QStringList names;
        // "id; line" becomes ID and LINE.
        for (const QString &n : UpdateOptions.KeyFields.split(u';', Qt::SkipEmptyParts))
            names << n.trimmed().toUpper();
        return names;
    }
    return Dataset::KeyFieldNames();
}

// Goes through GetDatabase instead of ResolveDatabase, so a query without a database yields null
// here and not an error.
std::shared_ptr<TransactionToken> Query::CurrentTransaction()
{
    Database *db = GetDatabase();
    if (!db || !db->Connected())
        return nullptr;
    return db->Session().CurrentToken();
}

// One writer serves the whole run, so what it learns about the update table is looked up once and
// not per row.
void Query::BeginApply()
{
    Database &db = ResolveDatabase(*this, databaseName_);
    q_->writer = std::make_unique<QueryWriter>(*this, db.Session(), q_->columns);
}

void Query::EndApply()
{
    q_->writer.reset();
}

// Inside a run this uses the run's writer; called alone it makes one for this row.
void Query::ApplyRow(UpdateKind kind, int slot)
{
    bool own = !q_->writer;
    if (own)
        BeginApply();
    try {
        if (q_->updateObject)
            q_->writer->WriteWithStatements(*q_->updateObject, kind, slot);
        else
            q_->writer->WriteGenerated(kind, slot);
    } catch (...) {
        // A run's writer survives a failed row, because whoever began the run ends it.
        if (own)
            EndApply();
        throw;
    }
    if (own)
        EndApply();
}

// Writes the current row with the given statements, whatever update object is set. The slot is
// checked before the writer exists, so that error needs no cleanup.
void Query::ApplyStatements(const UpdateSQL &statements, UpdateKind kind)
{
    int slot = CurrentSlot();
    if (slot < 0)
        throw DatasetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    BeginApply();
    try {
        q_->writer->WriteWithStatements(statements, kind, slot);
    } catch (...) {
        EndApply();
        throw;
    }
    EndApply();
}

} // namespace vex::platform
