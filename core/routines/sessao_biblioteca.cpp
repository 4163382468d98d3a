#include "core/routines/sessao_biblioteca.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

using vex::platform::Database;
using vex::platform::Query;

Database &SessaoBiblioteca()
{
    Database *database = Database::Find(QString::fromLatin1(NomeSessaoBiblioteca));
    if (!database)
        throw vex::platform::DatabaseError(
            QStringLiteral("A sessão \"%1\" não existe").arg(NomeSessaoBiblioteca),
            vex::platform::sqlstate::NotConnected);
    return *database;
}

std::unique_ptr<Query> NovaQuerySessao(const QString &sql)
{
    auto query = std::make_unique<Query>();
    query->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    if (!sql.isEmpty())
        query->SQL.Add(sql);
    return query;
}
