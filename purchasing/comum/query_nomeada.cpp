/*
 * Sets up a query without opening it; the SQL is read as UTF-8, so accented text survives, the
 * names as Latin-1.
 */
#include "purchasing/comum/query_nomeada.h"

#include "platform/db/query.h"

using namespace vex::platform;

Query *QueryNomeada(QObject *dono, const char *nome, const char *sql, const char *banco)
{
    auto *q = new Query(dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->SetDatabaseName(QString::fromLatin1(banco));
    q->SQL.SetText(QString::fromUtf8(sql));
    return q;
}
