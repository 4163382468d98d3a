#pragma once
// The global connection of the second and third libraries: the one database connection
// `DBXConnection` that every query, routine and screen of the library uses, opened from the host's
// connection text, with its set-up statements run each time it opens.
#include <QObject>
#include <QString>

#include <memory>

namespace vex::platform {
class Database;
class Query;
} // namespace vex::platform

class TGlobal_Library : public QObject {
    Q_OBJECT
public:
    explicit TGlobal_Library(QObject *owner = nullptr);
    ~TGlobal_Library() override;

    // Its parameters hold the database, user and password of the host's text, and the line
    // "DEFAULT COMPANY" that the set-up statements read.
    vex::platform::Database *DBXConnection;

    // Takes the host's connection text (KEY=VALUE lines) into the connection's parameters, then
    // opens it; a connection already open is closed first.
    void Conecta(const QString &TextoConexao);

    // The set-up statements, in order, on one short-lived query: the application role, the
    // session's formats, the company of "DEFAULT COMPANY" (0 when missing or not a number).
    void DBXConnectionAfterConnect();
};

extern TGlobal_Library *Global_Library;

// The library's connection, open. Before the host hands its text over (DBSyncXE), or after
// LibExit, it raises a clear error instead.
vex::platform::Database &ConexaoXE();

// A new query on the library's connection, with the given SQL when not empty.
std::unique_ptr<vex::platform::Query> NovaQueryXE(const QString &sql = QString());

// The connection's name among the library's sessions.
inline constexpr const char *NomeConexaoXE = "OracleConnection";
