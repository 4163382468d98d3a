/*
 * Holds one libpq connection from Open to the destructor and prepares it for lending to a library.
 * Open must succeed first, because the other steps all work on conn_. The parameters of the
 * hand-over come from LibraryRows, which feeds both forms: table rows through WriteLibraryRows and
 * a single text through ConnectionText. Failures surface as HostError carrying the text from
 * ErrorText.
 */
#include "host/host_session.h"

#include "host/host_error.h"
#include "platform/db/session_settings.h"

#include <libpq-fe.h>

namespace vex::host {

namespace {

// Without a result the message comes from the connection, as after a failed connect. The text is
// copied, so it outlives PQclear; trimming drops the line break libpq ends messages with.
QString ErrorText(PGconn *conn, PGresult *result)
{
    const char *message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    return QString::fromUtf8(message).trimmed();
}

} // namespace

HostSession::HostSession(const HostSettings &settings) : settings_(settings) {}

// Closing ends the session for whoever borrowed Handle() too, so this object must outlive their
// use of it.
HostSession::~HostSession()
{
    if (conn_)
        PQfinish(conn_);
}

void HostSession::Open()
{
    std::vector<QByteArray> keys, values;
    auto add = [&](const char *key, const QString &value) {
        // An empty value is left out altogether, so that libpq falls back to its environment
        // variable or default for that key.
        if (!value.isEmpty()) {
            keys.emplace_back(key);
            values.push_back(value.toUtf8());
        }
    };
    add("user", settings_.user);
    add("host", settings_.host);
    add("port", settings_.port);
    add("dbname", settings_.database);
    add("passfile", settings_.passFile);
    add("application_name", QStringLiteral("vexhost"));
    // The session the first library borrows takes the system's settings (JIT off, memory for sorts)
    // from the start.
    add("options", QString::fromStdString(vex::platform::SessionOptions()));
    // The pointers are taken only after both vectors are filled, and stay valid because neither
    // changes before the connect call. The closing nulls mark the end for libpq.
    std::vector<const char *> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    // Stored before the status check: a failed connection is still an object that the destructor
    // must finish.
    conn_ = PQconnectdbParams(k.data(), v.data(), 0);
    if (PQstatus(conn_) != CONNECTION_OK)
        throw HostError(
            QStringLiteral("Não foi possível conectar: %1").arg(ErrorText(conn_, nullptr)));

    PGresult *result = PQexec(conn_, "SELECT rolsuper OR rolbypassrls FROM pg_catalog.pg_roles "
                                     "WHERE rolname = session_user");
    // The value lives inside the result, so it is compared before PQclear.
    const bool seesAll = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1 &&
                         QByteArray(PQgetvalue(result, 0, 0)) == "t";
    PQclear(result);
    if (seesAll)
        throw HostError(QStringLiteral("O usuário %1 enxerga as linhas de todas as sessões: use um "
                                       "usuário de login do sistema.")
                            .arg(settings_.user));
}

void HostSession::Exec(const char *sql, const std::vector<QByteArray> &params)
{
    // These point into params, which the caller keeps alive during the call. A QByteArray never
    // yields a null pointer here, so an empty parameter arrives as empty text, not as SQL NULL.
    std::vector<const char *> values;
    for (const auto &param : params)
        values.push_back(param.constData());
    PGresult *result = PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr,
                                    values.data(), nullptr, nullptr, 0);
    const auto status = PQresultStatus(result);
    const QString message = ErrorText(conn_, result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw HostError(message);
}

void HostSession::PrepareForLibrary()
{
    // The role comes first so that the statements after it run with its rights.
    Exec("SET ROLE orbeq_user");
    Exec("SELECT orbeq.limpa_sessoes_encerradas()");
    Exec("CALL orbeq.set_nls_parameters()");
    // Fifteen digits keep a whole code plain: 1234567 stays "1234567", where the default six would
    // give "1.23457e+06".
    Exec("CALL pkg_orbeq.set_empresa($1)", {QByteArray::number(settings_.company, 'g', 15)});
}

std::vector<LibraryRow> HostSession::LibraryRows() const
{
    // Names are read back from the connection, not from settings_, so values libpq took from its
    // environment are included.
    return {
        {QStringLiteral("SERVER NAME"), QString::fromUtf8(PQdb(conn_))},
        {QStringLiteral("USER NAME"), QString::fromUtf8(PQuser(conn_))},
        // The password the connection used (read by libpq from the password file).
        {QStringLiteral("PASSWORD"), QString::fromUtf8(PQpass(conn_))},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(settings_.company, 'g', 15)},
        {QStringLiteral("LANGUAGE"), settings_.language},
    };
}

QByteArray HostSession::ConnectionText() const
{
    const std::vector<LibraryRow> rows = LibraryRows();
    QByteArray text;
    for (const auto &[name, value] : rows) {
        if (name == QLatin1String("LANGUAGE"))
            continue;
        // Every line, the last included, ends in CR LF, as in "DEFAULT COMPANY=1" for company 1.
        text += (name + u'=' + value).toUtf8() + "\r\n";
    }
    return text;
}

void HostSession::WriteLibraryRows(const std::vector<LibraryRow> &rows)
{
    int order = 0;
    for (const auto &[name, value] : rows) {
        // The first row, for example, is stored as "*BDE*SERVER NAME" with number 1.
        Exec("INSERT INTO orbeq.orbeq_session (name, n_value, c_value) VALUES ($1, $2, $3)",
             {("*BDE*" + name).toUtf8(), QByteArray::number(++order), value.toUtf8()});
    }
}

} // namespace vex::host
