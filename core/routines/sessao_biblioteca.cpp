/*
 * Ties queries to the library's one session by its registered name, not by a pointer kept here.
 * The two functions that return a smart pointer leave ownership with the caller, while the form
 * variant hands the query to a parent object and returns it unopened.
 */
#include "core/routines/sessao_biblioteca.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

using vex::platform::Database;
using vex::platform::Query;
using vex::platform::Variant;

Database &SessaoBiblioteca()
{
    // Looked up again on each call, so no pointer is held that could outlive the session object.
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

std::unique_ptr<Query>
AbreQuerySessao(const char *sql, std::initializer_list<std::pair<const char *, Variant>> parametros)
{
    // The SQL goes in first so that its parameters can be found by name; values must be set before
    // Open, which runs the statement with them.
    auto query = NovaQuerySessao(QString::fromUtf8(sql));
    for (const auto &[nome, valor] : parametros)
        query->ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    query->Open();
    return query;
}

Query *CriaQuerySessao(QObject *dono, const char *nome, const char *sql)
{
    auto *query = new Query(dono);
    query->setObjectName(QString::fromLatin1(nome));
    query->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    query->SQL.SetText(QString::fromUtf8(sql));
    return query;
}
