#include "core_xe/shell/tglobal_library.h"

#include "core_xe/shell/texto_conexao.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

#include <memory>

using vex::platform::Database;
using vex::platform::Query;

TGlobal_Library *Global_Library = nullptr;

TGlobal_Library::TGlobal_Library(QObject *owner) : QObject(owner), DBXConnection(new Database(this))
{
    setObjectName(QStringLiteral("Global_Library"));
    DBXConnection->setObjectName(QStringLiteral("DBXConnection"));
    DBXConnection->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
}

TGlobal_Library::~TGlobal_Library()
{
    DBXConnection->Close();
}

void TGlobal_Library::Conecta(const QString &TextoConexao)
{
    DBXConnection->Close();
    ParametrosDoTextoConexao(TextoConexao, DBXConnection->Params);
    DBXConnection->Open();
    try {
        DBXConnectionAfterConnect();
    } catch (...) {
        // A connection without its role or company would read and write as nobody expects.
        DBXConnection->Close();
        throw;
    }
}

void TGlobal_Library::DBXConnectionAfterConnect()
{
    auto query = std::make_unique<Query>();
    query->SetDatabase(DBXConnection);
    // The login user is a member of the application role: switching it on needs no secret.
    query->SQL.SetText(QStringLiteral("SET ROLE orbeq_user"));
    query->ExecSQL();
    query->SQL.SetText(QStringLiteral("CALL orbeq.set_nls_parameters()"));
    query->ExecSQL();
    query->SQL.SetText(QStringLiteral("CALL pkg_orbeq.set_empresa(:empresa)"));
    query->ParamByName(QStringLiteral("empresa"))
        .SetAsFloat(EmpresaDosParametros(DBXConnection->Params));
    query->ExecSQL();
}

Database &ConexaoXE()
{
    // Opened once and gone since (the server stopped, the session was ended): it was lost, which
    // the user is told in words, not that it was never opened.
    if (Global_Library && Global_Library->DBXConnection->Lost())
        throw vex::platform::DatabaseError(
            QStringLiteral("The connection to the database was lost"),
            QString::fromLatin1(vex::platform::sqlstate::ConnectionLost));
    if (!Global_Library || !Global_Library->DBXConnection->Connected())
        throw vex::platform::DatabaseError(
            QStringLiteral("A conexão com o banco de dados ainda não foi aberta (DBSyncXE)."),
            QString::fromLatin1(vex::platform::sqlstate::NotConnected));
    return *Global_Library->DBXConnection;
}

std::unique_ptr<Query> NovaQueryXE(const QString &sql)
{
    auto query = std::make_unique<Query>();
    query->SetDatabase(&ConexaoXE());
    if (!sql.isEmpty())
        query->SQL.Add(sql);
    return query;
}
