/*
 * Holds one libpq connection behind a PgSession and runs statements through it. Open turns the
 * Params lines into libpq keywords and connects, while Adopt wraps a connection from elsewhere;
 * both replace session_ and announce it. Exec and Value rewrite named parameters with ParseSql and
 * go through Session(), which throws when there is no connection. Closing runs in a fixed order,
 * datasets first and the session after, as the datasets may still be using it. Live objects are
 * also listed in a process-wide registry for Find.
 */
#include "platform/db/database.h"

#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/pg_result_reader.h"
#include "platform/db/pg_session.h"
#include "platform/db/session_settings.h"
#include "platform/db/sql_parser.h"

#include <QByteArray>
#include <QSet>

#include <algorithm>

namespace vex::platform {

namespace {

// Holds plain pointers without owning them: the constructor adds each Database and the destructor
// removes it.
std::vector<Database *> &Registry()
{
    static std::vector<Database *> registry;
    return registry;
}

// libpq keywords that a parameter list may give directly.
const QSet<QString> &LibpqKeywords()
{
    static const QSet<QString> keywords = [] {
        QSet<QString> set;
        PQconninfoOption *options = PQconndefaults();
        for (PQconninfoOption *o = options; o && o->keyword; ++o)
            set.insert(QString::fromLatin1(o->keyword));
        PQconninfoFree(options);
        return set;
    }();
    return keywords;
}

// Gives the libpq keyword for a Params line, or an empty string for a line that is not about
// connecting. "SERVER NAME" yields dbname, not host; "port" passes as it is, but "Port" is ignored
// because libpq's own names must be in lower case.
QString Keyword(const QString &name)
{
    QString upper = name.trimmed().toUpper();
    if (upper == u"USER NAME" || upper == u"USER_NAME")
        return QStringLiteral("user");
    if (upper == u"PASSWORD")
        return QStringLiteral("password");
    if (upper == u"SERVER NAME" || upper == u"DATABASE" || upper == u"DATABASE NAME")
        return QStringLiteral("dbname");
    QString lower = name.trimmed();
    if (lower == lower.toLower() && LibpqKeywords().contains(lower))
        return lower;
    return {};
}

std::vector<BoundValue> Positional(const ParsedSql &parsed, const std::vector<Variant> &params)
{
    if (params.size() != parsed.names.size())
        throw DatasetError(
            QStringLiteral("The statement has %1 parameters but %2 values were given")
                .arg(parsed.names.size())
                .arg(params.size()));
    std::vector<BoundValue> values;
    for (const Variant &v : params)
        values.push_back({v, FieldType::Unknown});
    return values;
}

} // namespace

Database::Database(QObject *parent) : QObject(parent)
{
    Registry().push_back(this);
}

Database::~Database()
{
    auto &r = Registry();
    // Leaves the registry first, so Find cannot return an object that is being destroyed.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    CloseDataSets();
    session_.reset();
}

void Database::SetDatabaseName(const QString &name)
{
    name_ = name;
}

Database *Database::Find(const QString &name)
{
    // Unnamed sessions never match; of several with the same name the one constructed first is
    // returned.
    for (Database *db : Registry())
        if (!db->name_.isEmpty() && db->name_.compare(name, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

void Database::Open()
{
    if (Connected())
        return;
    std::vector<QByteArray> keys, values;
    for (int i = 0; i < Params.Count(); ++i) {
        QString keyword = Keyword(Params.Names(i));
        if (keyword.isEmpty())
            continue;
        if (std::find(keys.begin(), keys.end(), keyword.toLatin1()) != keys.end())
            continue; // the first line with a name wins
        keys.push_back(keyword.toLatin1());
        values.push_back(Params.ValueFromIndex(i).toUtf8());
    }
    // The system's session settings go with the options given, or the environment's.
    const auto given = std::find(keys.begin(), keys.end(), QByteArray("options"));
    if (given != keys.end()) {
        QByteArray &options = values[size_t(given - keys.begin())];
        options = QByteArray::fromStdString(SessionOptions(options.toStdString()));
    } else if (const std::string options = SessionOptions(); !options.empty()) {
        keys.push_back("options");
        values.push_back(QByteArray::fromStdString(options));
    }
    // k and v only point into keys and values, which must stay unchanged until the connect call
    // returns. libpq reads the two arrays in parallel up to the null keyword.
    std::vector<const char *> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    // The last argument, 0, makes libpq take dbname literally, so a name containing "=" is not
    // expanded as a connection string.
    PGconn *conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        // libpq's message names the server and user, never the password.
        QString message = conn ? QString::fromUtf8(PQerrorMessage(conn)).trimmed()
                               : QStringLiteral("Out of memory while connecting");
        // A failed connection object still has to be freed, and its message was copied above
        // because PQfinish releases it.
        if (conn)
            PQfinish(conn);
        throw DatabaseError(message, QStringLiteral("08001"));
    }
    session_ = std::make_unique<PgSession>(conn, true);
    adopted_ = false;
    emit connectedChanged(true);
}

void Database::Adopt(PGconn *connection)
{
    Close();
    session_ = std::make_unique<PgSession>(connection, false);
    adopted_ = true;
    emit connectedChanged(true);
}

void Database::Detach()
{
    CloseDataSets();
    if (session_)
        session_->Release(true);
    session_.reset();
    adopted_ = false;
    emit connectedChanged(false);
}

void Database::Close()
{
    CloseDataSets();
    if (!session_)
        return;
    if (adopted_)
        session_->Release();
    session_.reset();
    adopted_ = false;
    emit connectedChanged(false);
}

bool Database::Connected() const
{
    // PQstatus gives libpq's last known state without asking the server, so a dropped connection
    // can look open until a later use fails.
    return session_ && session_->Connection() && PQstatus(session_->Connection()) == CONNECTION_OK;
}

PGconn *Database::Handle() const
{
    return session_ ? session_->Connection() : nullptr;
}

PgSession &Database::Session()
{
    // Weaker than Connected(): a lost connection still has its handle and passes, so only a
    // missing one throws here.
    if (!session_ || !session_->Connection())
        throw DatabaseError(QStringLiteral("Database '%1' is not connected").arg(name_),
                            QString::fromLatin1(sqlstate::NotConnected));
    return *session_;
}

void Database::StartTransaction()
{
    Session().Begin();
}

void Database::Commit()
{
    Session().Commit();
}

void Database::Rollback()
{
    Session().Rollback();
}

bool Database::InTransaction() const
{
    return session_ && session_->InTransaction();
}

long long Database::Exec(const QString &sql, const std::vector<Variant> &params)
{
    ParsedSql parsed = ParseSql(sql);
    PgResult r = Session().Execute(parsed.text.toUtf8(), Positional(parsed, params), false);
    // PQcmdTuples gives an empty string for statements without a row count, such as CREATE TABLE,
    // which becomes 0.
    const char *tuples = PQcmdTuples(r.get());
    return tuples && *tuples ? std::atoll(tuples) : 0;
}

Variant Database::Value(const QString &sql, const std::vector<Variant> &params)
{
    ParsedSql parsed = ParseSql(sql);
    PgSession &session = Session();
    PgResult r = session.Execute(parsed.text.toUtf8(), Positional(parsed, params), true);
    // A statement that yields no result set, such as an UPDATE without RETURNING, has another
    // status and also gives Null.
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) == 0 ||
        PQnfields(r.get()) == 0)
        return Variant();
    std::vector<ResultColumn> columns = ReadColumns(session, r.get());
    return ReadCell(columns[0], r.get(), 0, 0, PQbinaryTuples(r.get()) != 0);
}

void Database::RegisterDataSet(Dataset *dataset)
{
    // A repeated registration is ignored, so the list holds each dataset once.
    if (std::find(datasets_.begin(), datasets_.end(), dataset) == datasets_.end())
        datasets_.push_back(dataset);
}

void Database::UnregisterDataSet(Dataset *dataset)
{
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}

void Database::CloseDataSets()
{
    // Walks a copy, because a dataset that unregisters itself while closing would change datasets_
    // under the loop.
    const std::vector<Dataset *> open = datasets_;
    for (Dataset *d : open)
        d->Close();
}

} // namespace vex::platform
