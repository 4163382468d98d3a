/*
 * Runs statements over one libpq connection and keeps track of its transaction. Execute takes a
 * statement's prepared form from a cache keyed by its text, converts the values to the parameter
 * types the server reported, runs it and returns the result or throws a DatabaseError. Prepared
 * names that leave the cache are queued and deallocated later, when the connection can accept it.
 * Type, table and column facts are looked up once and kept for the life of the session.
 * Transactions are represented by a shared token whose state tells its holders how they ended.
 */
#include "platform/db/pg_session.h"

#include "platform/db/errors.h"
#include "platform/db/format.h"

#include <QRandomGenerator>

#include <chrono>
#include <cmath>

namespace vex::platform {

namespace {

// Installed on owned connections in place of libpq's default, which prints notices to stderr.
void IgnoreNotice(void *, const char *) {}

// The forms a value can be sent in; TargetOf chooses one from the parameter's type oid.
enum class Target { Bool, Integer, Number, Text, Timestamp, Date, Bytea, Other };

// One value ready to send. An empty `bytes` alone does not mean null: the flag does, and Bind
// turns it into a null pointer.
struct Wire {
    QByteArray bytes;
    bool null = false;
    int format = 0; // 0 text, 1 binary
};

QByteArray Latin1(const QString &text)
{
    return text.toLatin1();
}

// A number typed by a user in the process's format ("1,5"), as the session's number format
// would have read it; canonical texts ("1.5") stay as they are.
QByteArray NumberText(const QString &text)
{
    QString t = text.trimmed();
    QChar sep = ProcessFormat().DecimalSeparator;
    // Replaces the separator only when the text has no point: with a comma as separator "1,5"
    // becomes "1.5", while "1,234.5" goes to the server unchanged.
    if (sep != u'.' && t.contains(sep) && !t.contains(u'.'))
        t.replace(sep, u'.');
    return t.toUtf8();
}

// The server's integer input refuses a fraction, even a zero one, so 5.00 must be sent as "5". A
// value such as 5.5 keeps its fraction and is left for the server to judge.
QByteArray IntegralOrCanonical(const Decimal &d)
{
    return Latin1(d.IsInteger() ? QString::number(d.ToInt64()) : d.ToNormalizedString());
}

// The canonical text of a value for the server (never the user's locale).
QByteArray CanonicalText(const Variant &v)
{
    switch (v.GetType()) {
    case Variant::Type::Boolean:
        return v.BooleanValue() ? "1" : "0";
    case Variant::Type::Integer:
        return QByteArray::number(v.IntegerValue());
    case Variant::Type::Decimal:
        return Latin1(v.DecimalValue().ToNormalizedString());
    case Variant::Type::Float:
        // Infinities and NaN have no decimal digits, so they go by the names PostgreSQL reads.
        if (!std::isfinite(v.FloatValue()))
            return std::isnan(v.FloatValue()) ? "NaN"
                                              : (v.FloatValue() > 0 ? "Infinity" : "-Infinity");
        return Latin1(Decimal::FromDouble(v.FloatValue()).ToNormalizedString());
    case Variant::Type::Text:
        return v.TextValue().toUtf8();
    case Variant::Type::DateTime:
        return Latin1(v.DateTimeValue().ToServerText());
    case Variant::Type::Blob:
        return v.BlobValue();
    case Variant::Type::Null:
        break;
    }
    return {};
}

Wire ToWire(const Variant &v, Target target)
{
    Wire w;
    // Empty values are sent as null whatever the target, so the conversions below do not meet an
    // empty text.
    if (v.IsNullOrEmpty()) {
        w.null = true;
        return w;
    }
    using T = Variant::Type;
    T type = v.GetType();
    // Sent in binary format, so the bytes need no escaping. Values of other types bound to a bytea
    // go on to the default case as text.
    if (target == Target::Bytea && (type == T::Blob || type == T::Text)) {
        w.bytes = type == T::Blob ? v.BlobValue() : v.TextValue().toUtf8();
        w.format = 1;
        return w;
    }
    switch (target) {
    case Target::Bool:
        // Numbers go as "t" or "f" by their truth value; a text is passed as it is for the server
        // to read.
        if (v.IsNumeric() || type == T::Boolean)
            w.bytes = v.AsBoolean() ? "t" : "f";
        else
            w.bytes = CanonicalText(v);
        return w;
    case Target::Integer:
        if (type == T::Decimal)
            w.bytes = IntegralOrCanonical(v.DecimalValue());
        else if (type == T::Float && std::isfinite(v.FloatValue()))
            w.bytes = IntegralOrCanonical(Decimal::FromDouble(v.FloatValue()));
        else if (type == T::Text)
            w.bytes = NumberText(v.TextValue());
        else
            w.bytes = CanonicalText(v);
        return w;
    case Target::Number:
        w.bytes = type == T::Text ? NumberText(v.TextValue()) : CanonicalText(v);
        return w;
    case Target::Timestamp:
    case Target::Date:
        if (type == T::Text) {
            // A date typed in the process's format, as the session's date format would read it.
            if (auto d = TryStrToDateTime(v.TextValue()))
                w.bytes = Latin1(d->ToServerText());
            else
                w.bytes = v.TextValue().toUtf8();
        } else {
            w.bytes = CanonicalText(v);
        }
        return w;
    default:
        w.bytes = CanonicalText(v);
        return w;
    }
}

// The type a value is sent with when the server cannot tell from the statement.
Oid FallbackType(const BoundValue &p)
{
    switch (p.value.GetType()) {
    case Variant::Type::Boolean:
        return pgtype::Bool;
    case Variant::Type::Integer:
        return pgtype::Int8;
    case Variant::Type::Decimal:
        return pgtype::Numeric;
    case Variant::Type::Float:
        return pgtype::Float8;
    case Variant::Type::Text:
        return pgtype::Text;
    case Variant::Type::DateTime:
        return pgtype::Timestamp;
    case Variant::Type::Blob:
        return pgtype::Bytea;
    case Variant::Type::Null:
        break;
    }
    switch (p.declared) {
    case FieldType::Integer:
        return pgtype::Int4;
    case FieldType::Largeint:
        return pgtype::Int8;
    case FieldType::Float:
        return pgtype::Float8;
    case FieldType::FMTBcd:
        return pgtype::Numeric;
    case FieldType::Boolean:
        return pgtype::Bool;
    case FieldType::Date:
        return pgtype::Date;
    case FieldType::Time:
        return pgtype::Time;
    case FieldType::DateTime:
        return pgtype::Timestamp;
    case FieldType::Blob:
        return pgtype::Bytea;
    default:
        return pgtype::Text;
    }
}

QString Field(const PGresult *r, int code)
{
    const char *v = PQresultErrorField(r, code);
    // libpq returns a null pointer for a field the error does not carry; callers get an empty
    // string.
    return v ? QString::fromUtf8(v) : QString();
}

} // namespace

// The random base-36 nonce goes into the statement names, so that two sessions wrapped around the
// same connection are unlikely to clash.
PgSession::PgSession(PGconn *connection, bool owned)
    : conn_(connection), owned_(owned),
      nonce_(QByteArray::number(QRandomGenerator::global()->generate(), 36))
{
    // A borrowed connection keeps its owner's notice processor, and the destructor leaves it open.
    if (owned_ && conn_)
        PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
}

PgSession::~PgSession()
{
    if (owned_ && conn_)
        PQfinish(conn_);
}

// Hands the connection over: the destructor no longer closes it, and statements run through this
// object afterwards fail with a connection error.
PGconn *PgSession::Release(bool deallocate)
{
    // The statements prepared in a session that stays open go with this object, when the
    // connection is known to be alive.
    if (deallocate) {
        for (const auto &entry : std::as_const(shapes_))
            retired_.push_back(entry.shape.name);
        DeallocateRetired();
    }
    PGconn *c = conn_;
    conn_ = nullptr;
    return c;
}

void PgSession::ThrowConnectionError() const
{
    QString message = conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed() : QString();
    if (message.isEmpty())
        message = QStringLiteral("The connection to the database is not available");
    throw DatabaseError(message, QString::fromLatin1(sqlstate::ConnectionLost));
}

void PgSession::ThrowError(const PGresult *result) const
{
    // A broken connection takes precedence over the result's own error, so callers see the
    // ConnectionLost state whatever the statement reported.
    if (!result || (conn_ && PQstatus(conn_) == CONNECTION_BAD))
        ThrowConnectionError();
    QString state = Field(result, PG_DIAG_SQLSTATE);
    QString message = Field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty())
        message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    const QString schema = Field(result, PG_DIAG_SCHEMA_NAME);
    const QString table = Field(result, PG_DIAG_TABLE_NAME);
    // The table is given as "schema.table" when the server names both, otherwise as the bare table
    // name or empty.
    DatabaseError error(
        message, state, Field(result, PG_DIAG_MESSAGE_DETAIL), Field(result, PG_DIAG_MESSAGE_HINT),
        table.isEmpty() || schema.isEmpty() ? table : schema + QLatin1Char('.') + table);
    error.SetColumn(Field(result, PG_DIAG_COLUMN_NAME));
    error.SetConstraint(Field(result, PG_DIAG_CONSTRAINT_NAME));
    throw error;
}

PgResult PgSession::Check(PGresult *result) const
{
    // Takes ownership before anything can throw, so the result is freed on the failing paths too.
    PgResult owned(result);
    if (!result)
        ThrowConnectionError();
    switch (PQresultStatus(result)) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    case PGRES_EMPTY_QUERY:
        return owned;
    default:
        ThrowError(result);
    }
}

PgResult PgSession::Simple(const char *sql)
{
    if (!conn_)
        ThrowConnectionError();
    return Check(PQexec(conn_, sql));
}

void PgSession::LoadTypeOids()
{
    if (typesLoaded_)
        return;
    // to_regtype gives null for a type that does not exist, which COALESCE turns into 0. The flag
    // is set last, so a failed lookup is tried again at the next call.
    PgResult r = Check(PQexec(conn_, "SELECT COALESCE(to_regtype('oracle.date')::oid, 0), "
                                     "COALESCE(to_regtype('oracle.varchar2')::oid, 0), "
                                     "COALESCE(to_regtype('oracle.nvarchar2')::oid, 0)"));
    oracleDate_ = Oid(strtoul(PQgetvalue(r.get(), 0, 0), nullptr, 10));
    varchar2_ = Oid(strtoul(PQgetvalue(r.get(), 0, 1), nullptr, 10));
    nvarchar2_ = Oid(strtoul(PQgetvalue(r.get(), 0, 2), nullptr, 10));
    typesLoaded_ = true;
}

Oid PgSession::OracleDateOid()
{
    LoadTypeOids();
    return oracleDate_;
}

Oid PgSession::Varchar2Oid()
{
    LoadTypeOids();
    return varchar2_;
}

Oid PgSession::NVarchar2Oid()
{
    LoadTypeOids();
    return nvarchar2_;
}

// Answers, in the order asked, whether each column is NOT NULL without a default. Columns not seen
// before are fetched together in one query; those without a table, such as expressions, are not
// asked about and come back false.
std::vector<bool> PgSession::RequiredColumns(const std::vector<std::pair<Oid, int>> &columns)
{
    QStringList tables, numbers;
    for (const auto &c : columns)
        if (c.first != 0 && c.second > 0 && !required_.count(c)) {
            tables << QString::number(c.first);
            numbers << QString::number(c.second);
        }
    if (!tables.isEmpty()) {
        // The pairs travel as two array literals, say "{16384,16384}" and "{1,2}", which unnest
        // joins again by position. Both lists must therefore grow together.
        const std::vector<BoundValue> params = {
            {Variant(u'{' + tables.join(u',') + u'}'), FieldType::String},
            {Variant(u'{' + numbers.join(u',') + u'}'), FieldType::String}};
        // Run without wantRows, the results come as text, which strtoul and atoi can read. The
        // LEFT JOIN returns a row for an unknown column as well, so its false is cached and not
        // asked for again.
        PgResult r = Execute(
            "SELECT k.r::text, k.n::text, COALESCE(a.attnotnull AND NOT a.atthasdef, false)::text "
            "FROM unnest(CAST($1 AS oid[]), CAST($2 AS int2[])) AS k(r, n) "
            "LEFT JOIN pg_catalog.pg_attribute a ON a.attrelid = k.r AND a.attnum = k.n",
            params, false);
        for (int i = 0; i < PQntuples(r.get()); ++i)
            required_[{Oid(strtoul(PQgetvalue(r.get(), i, 0), nullptr, 10)),
                       atoi(PQgetvalue(r.get(), i, 1))}] = PQgetvalue(r.get(), i, 2)[0] == 't';
    }
    std::vector<bool> result;
    for (const auto &c : columns) {
        auto it = required_.find(c);
        result.push_back(it != required_.end() && it->second);
    }
    return result;
}

// Cached under the lower-case name. A table that is not found is remembered as 0 in the same way.
Oid PgSession::TableOid(const QString &name)
{
    auto it = tables_.find(name.toLower());
    if (it != tables_.end())
        return it->second;
    PgResult r = Execute("SELECT COALESCE(to_regclass($1)::oid, 0)::text",
                         {{Variant(name), FieldType::String}}, false);
    Oid oid = PQntuples(r.get()) ? Oid(strtoul(PQgetvalue(r.get(), 0, 0), nullptr, 10)) : 0;
    tables_[name.toLower()] = oid;
    return oid;
}

FieldType PgSession::FieldTypeOf(Oid type)
{
    switch (type) {
    case pgtype::Bool:
        return FieldType::Boolean;
    case pgtype::Bytea:
        return FieldType::Blob;
    case pgtype::Int8:
        return FieldType::Largeint;
    case pgtype::Int2:
    case pgtype::Int4:
    case pgtype::OidType:
        return FieldType::Integer;
    case pgtype::Float4:
    case pgtype::Float8:
        return FieldType::Float;
    case pgtype::Numeric:
        return FieldType::FMTBcd;
    case pgtype::Date:
        return FieldType::Date;
    case pgtype::Time:
        return FieldType::Time;
    case pgtype::Timestamp:
    case pgtype::TimestampTz:
        return FieldType::DateTime;
    default:
        break;
    }
    // Reached only after the built-in types, so that these need no lookup. The test for 0 matters
    // because OracleDateOid is itself 0 in a database without that type.
    if (type != 0 && type == OracleDateOid())
        return FieldType::DateTime;
    return FieldType::String;
}

// Must agree with BinaryDecoder and StoreBinary in the result reader: a type listed here without a
// decoder would have its raw bytes stored as text. TimestampTz is not listed, so a result
// containing it is fetched as text.
bool PgSession::BinaryDecodable(Oid type)
{
    switch (type) {
    case pgtype::Bool:
    case pgtype::Bytea:
    case pgtype::Char:
    case pgtype::Name:
    case pgtype::Int8:
    case pgtype::Int2:
    case pgtype::Int4:
    case pgtype::Text:
    case pgtype::OidType:
    case pgtype::Float4:
    case pgtype::Float8:
    case pgtype::Bpchar:
    case pgtype::Varchar:
    case pgtype::Date:
    case pgtype::Time:
    case pgtype::Timestamp:
    case pgtype::Numeric:
        return true;
    default:
        break;
    }
    return type != 0 &&
           (type == OracleDateOid() || type == Varchar2Oid() || type == NVarchar2Oid());
}

// Prepares the text under a new name, retrying while the server asks for a parameter's type or the
// name is taken, and then reads back the parameter and result types. It does not touch the cache;
// Prepare stores the shape.
StatementShape PgSession::Describe(const QByteArray &text, const std::vector<BoundValue> &params)
{
    ++describes_;
    // A failed prepare must not spoil an open transaction: it runs under a savepoint there.
    bool savepoint = PQtransactionStatus(conn_) == PQTRANS_INTRANS;
    if (savepoint)
        Simple("SAVEPOINT vex_describe");
    const int n = int(params.size());
    // Parameters start untyped so that the server types them from the statement; one it cannot
    // type ("could not determine data type of parameter $3") takes its value's own type.
    std::vector<Oid> types(static_cast<size_t>(n), 0);
    QByteArray name = NextName();
    PgResult prepared;
    for (int attempt = 0;; ++attempt) {
        prepared.reset(PQprepare(conn_, name.constData(), text.constData(), n, types.data()));
        ExecStatusType status = prepared ? PQresultStatus(prepared.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK)
            break;
        QString state = prepared ? Field(prepared.get(), PG_DIAG_SQLSTATE) : QString();
        // Rolling back to the savepoint clears the error but keeps the savepoint, so the next
        // attempt can fall back to it again.
        if (savepoint)
            Simple("ROLLBACK TO SAVEPOINT vex_describe");
        // Duplicate prepared statement. The limit on attempts keeps a connection full of clashing
        // names from looping forever.
        if (state == u"42P05" && attempt <= n + 8) {
            // The name is taken in this session (by its owner, or a library loaded before).
            name = NextName();
            continue;
        }
        // Indeterminate data type. A message ending in "$3" gives index 2, and only that parameter
        // takes its fallback type before the next attempt, leaving the server free to infer the
        // others.
        if (state == u"42P18" && attempt <= n) {
            QString message = Field(prepared.get(), PG_DIAG_MESSAGE_PRIMARY);
            int dollar = int(message.lastIndexOf(u'$'));
            int index = dollar >= 0 ? message.mid(dollar + 1).toInt() - 1 : -1;
            if (index >= 0 && index < n && types[size_t(index)] == 0) {
                types[size_t(index)] = FallbackType(params[size_t(index)]);
                continue;
            }
            // The message did not name a parameter that is still untyped, so the ones left untyped
            // all take their fallback at once.
            if (attempt < n) {
                for (int i = 0; i < n; ++i)
                    if (types[size_t(i)] == 0)
                        types[size_t(i)] = FallbackType(params[size_t(i)]);
                continue;
            }
        }
        // The savepoint is released before the throw, leaving the caller's transaction usable.
        // `prepared` still holds the error, because the savepoint commands have results of their
        // own.
        if (savepoint)
            Simple("RELEASE SAVEPOINT vex_describe");
        ThrowError(prepared.get());
    }
    PgResult described;
    try {
        described = Check(PQdescribePrepared(conn_, name.constData()));
    } catch (...) {
        // The statement exists on the server but will not reach the cache, so its name is queued
        // for deallocation here.
        retired_.push_back(name);
        throw;
    }
    if (savepoint)
        Simple("RELEASE SAVEPOINT vex_describe");
    StatementShape shape;
    shape.name = name;
    for (int i = 0; i < PQnparams(described.get()); ++i)
        shape.paramTypes.push_back(PQparamtype(described.get(), i));
    for (int i = 0; i < PQnfields(described.get()); ++i)
        shape.resultTypes.push_back(PQftype(described.get(), i));
    LoadTypeOids();
    // libpq takes one format for the whole result, so a single column that cannot be decoded puts
    // every column in text. A statement without result columns stays in text as well.
    shape.binaryResults = !shape.resultTypes.empty();
    for (Oid type : shape.resultTypes)
        if (!BinaryDecodable(type))
            shape.binaryResults = false;
    return shape;
}

// The counter only grows, so a name still waiting in `retired_` is not handed out again. The
// letters are lower case, which lets the unquoted name in DEALLOCATE match.
QByteArray PgSession::NextName()
{
    return "vex_" + nonce_ + '_' + QByteArray::number(++names_);
}

// Only queues the name, since the server may refuse commands at this point. The list entry goes
// first, because its iterator is stored in the map entry erased after it.
void PgSession::Forget(const QByteArray &text)
{
    auto it = shapes_.find(text);
    if (it == shapes_.end())
        return;
    retired_.push_back(it->shape.name);
    recent_.erase(it->recent);
    shapes_.erase(it);
}

void PgSession::DeallocateRetired()
{
    // DEALLOCATE is refused only in a transaction that failed: those wait for the next chance.
    if (retired_.empty() || !conn_ || PQstatus(conn_) != CONNECTION_OK ||
        PQtransactionStatus(conn_) == PQTRANS_INERROR)
        return;
    // The outcome of each DEALLOCATE is ignored and the queue is emptied either way.
    for (const QByteArray &name : retired_)
        PgResult(PQexec(conn_, ("DEALLOCATE " + name).constData()));
    retired_.clear();
}

// The values of a statement's parameters in the form the server reads for each one's type.
struct PgSession::Bound {
    std::vector<Wire> wires;
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
};

namespace {
Target TargetOf(Oid type, Oid oracleDate)
{
    switch (type) {
    case pgtype::Bool:
        return Target::Bool;
    case pgtype::Int2:
    case pgtype::Int4:
    case pgtype::Int8:
    case pgtype::OidType:
        return Target::Integer;
    case pgtype::Numeric:
    case pgtype::Float4:
    case pgtype::Float8:
        return Target::Number;
    case pgtype::Timestamp:
    case pgtype::TimestampTz:
        return Target::Timestamp;
    case pgtype::Date:
        return Target::Date;
    case pgtype::Bytea:
        return Target::Bytea;
    default:
        // The oid of oracle.date is known only at run time, and is 0 where the type is missing.
        // Types without a case, time among them, are sent as text.
        return type == oracleDate && type != 0 ? Target::Timestamp : Target::Text;
    }
}
} // namespace

// Returns the cached shape for the text, or describes and caches it. `recent_` runs from the least
// to the most recently used text. The reference holds only until the cache changes, which is why
// Execute takes a copy.
const StatementShape &PgSession::Prepare(const QByteArray &text,
                                         const std::vector<BoundValue> &params)
{
    if (!conn_ || PQstatus(conn_) == CONNECTION_BAD)
        ThrowConnectionError();
    LoadTypeOids();
    auto it = shapes_.find(text);
    // The same text with another number of values is described again.
    if (it != shapes_.end() && it->shape.paramTypes.size() == params.size()) {
        // splice moves the node without invalidating the iterator the cache entry holds.
        recent_.splice(recent_.end(), recent_, it->recent);
        return it->shape;
    }
    StatementShape shape = Describe(text, params);
    // Done after Describe, so that a failure there leaves an older entry in place.
    Forget(text);
    if (size_t(shapes_.size()) >= MaxShapes) {
        // A copy, because Forget erases the list node this text lives in and a reference would
        // dangle.
        const QByteArray oldest = recent_.front();
        Forget(oldest);
    }
    recent_.push_back(text);
    return shapes_.insert(text, Shape{std::move(shape), std::prev(recent_.end())})->shape;
}

// Reads one parameter type per value, so the shape must come from Prepare with the same values.
PgSession::Bound PgSession::Bind(const std::vector<BoundValue> &params,
                                 const StatementShape &shape) const
{
    const size_t count = params.size();
    Bound b;
    // The vectors get their full size first: `values` keeps pointers to the wires' bytes, which
    // growth must not move.
    b.wires.resize(count);
    b.values.resize(count);
    b.lengths.resize(count);
    b.formats.resize(count);
    for (size_t i = 0; i < count; ++i) {
        b.wires[i] = ToWire(params[i].value, TargetOf(shape.paramTypes[i], oracleDate_));
        const Wire &w = b.wires[i];
        b.values[i] = w.null ? nullptr : w.bytes.constData();
        b.lengths[i] = int(w.bytes.size());
        b.formats[i] = w.format;
    }
    return b;
}

PgResult PgSession::Execute(const QByteArray &text, const std::vector<BoundValue> &params,
                            bool wantRows)
{
    // The simple protocol caches nothing and takes no values. Without a connection the call goes
    // on to Prepare, which throws.
    if (conn_ && params.empty() && !wantRows)
        return Check(PQexec(conn_, text.constData())); // may hold several statements
    DeallocateRetired();
    for (int attempt = 0;; ++attempt) {
        const StatementShape shape = Prepare(text, params);
        const bool binary = wantRows && shape.binaryResults;
        Bound b = Bind(params, shape);
        // A statement that runs long is planned afresh for its values at every run (its planning
        // costs little beside it, and a plan kept for any value may be much slower); a short one
        // runs its prepared statement, whose plan the server may keep.
        const auto inicio = std::chrono::steady_clock::now();
        PgResult result(
            shape.replan
                ? PQexecParams(conn_, text.constData(), int(params.size()), shape.paramTypes.data(),
                               b.values.data(), b.lengths.data(), b.formats.data(), binary ? 1 : 0)
                : PQexecPrepared(conn_, shape.name.constData(), int(params.size()), b.values.data(),
                                 b.lengths.data(), b.formats.data(), binary ? 1 : 0));
        // The time includes the trip to the server. The mark is set on the cached entry, since
        // `shape` is a copy, and takes effect from the next run of this text.
        if (!shape.replan && std::chrono::steady_clock::now() - inicio > LongStatement) {
            if (auto kept = shapes_.find(text); kept != shapes_.end())
                kept->shape.replan = true;
        }
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK &&
            status != PGRES_EMPTY_QUERY) {
            // The tables may have changed under the text: it is prepared again next time. A
            // statement the session lost, or whose result changed shape, is prepared again at
            // once when no transaction depends on the failed attempt.
            Forget(text);
            const QString state = result ? Field(result.get(), PG_DIAG_SQLSTATE) : QString();
            // 26000 is an unknown statement name and 0A000 a cached plan whose result type
            // changed. There is one retry at most, and none inside a transaction, where the
            // failure has already aborted it.
            if (attempt == 0 && (state == u"26000" || state == u"0A000") &&
                PQtransactionStatus(conn_) == PQTRANS_IDLE)
                continue;
            // Throws in each case, since the statuses Check accepts were ruled out above;
            // release() passes it the ownership. A null result becomes a connection error.
            Check(result.release());
        }
        if (binary) {
            // The format was chosen from the types seen when the statement was described. A
            // replanned run sends the text anew and may return other types, which would then be
            // decoded wrongly.
            for (int i = 0; i < PQnfields(result.get()); ++i)
                if (!BinaryDecodable(PQftype(result.get(), i))) {
                    Forget(text);
                    // The server's own code for a statement whose result type changed.
                    throw DatabaseError(QStringLiteral("The columns of the statement changed "
                                                       "since it was described; run it again"),
                                        QStringLiteral("0A000"));
                }
        }
        return result;
    }
}

bool PgSession::InTransaction() const
{
    if (!conn_)
        return false;
    PGTransactionStatusType status = PQtransactionStatus(conn_);
    // A failed transaction counts as well, since it stays open until it is rolled back.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

// Gives the transaction in progress one token, shared by whoever asks. A transaction begun outside
// Begin gets its token at the first call.
std::shared_ptr<TransactionToken> PgSession::CurrentToken()
{
    if (!InTransaction()) {
        // A transaction that ended without us (by a statement of its owner) counts as committed.
        if (token_ && token_->state == TransactionToken::Open)
            token_->state = TransactionToken::Committed;
        token_.reset();
        return nullptr;
    }
    if (!token_ || token_->state != TransactionToken::Open)
        token_ = std::make_shared<TransactionToken>();
    return token_;
}

void PgSession::Begin()
{
    if (InTransaction())
        throw DatabaseError(QStringLiteral("A transaction is already active"),
                            QString::fromLatin1(sqlstate::ActiveTransaction));
    Simple("BEGIN");
    token_ = std::make_shared<TransactionToken>();
}

void PgSession::Commit()
{
    if (!InTransaction())
        return;
    // Held locally, because `token_` is reset while the final state still has to be written for
    // the other holders.
    auto token = CurrentToken();
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        // COMMIT of an aborted transaction rolls back: that must not read as a success.
        Simple("ROLLBACK");
        token->state = TransactionToken::RolledBack;
        token_.reset();
        throw DatabaseError(
            QStringLiteral("The transaction was rolled back because a statement in it failed"),
            QString::fromLatin1(sqlstate::TransactionRolledBack));
    }
    PgResult r;
    try {
        r = Simple("COMMIT");
    } catch (...) {
        // A failed commit (a deferred check) ends the transaction rolled back.
        token->state = TransactionToken::RolledBack;
        token_.reset();
        throw;
    }
    // PostgreSQL can answer COMMIT with the tag ROLLBACK and no error, so success is judged by the
    // tag and not by the status alone.
    if (QByteArray(PQcmdStatus(r.get())) == "ROLLBACK") {
        token->state = TransactionToken::RolledBack;
        token_.reset();
        throw DatabaseError(QStringLiteral("The transaction was rolled back by the server"),
                            QString::fromLatin1(sqlstate::TransactionRolledBack));
    }
    token->state = TransactionToken::Committed;
    token_.reset();
}

void PgSession::Rollback()
{
    if (!InTransaction())
        return;
    auto token = CurrentToken();
    Simple("ROLLBACK");
    // Set after the server has accepted the ROLLBACK; if Simple throws, the token stays open.
    token->state = TransactionToken::RolledBack;
    token_.reset();
}

} // namespace vex::platform
