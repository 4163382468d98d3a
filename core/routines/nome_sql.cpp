/*
 * Passes each check on SQL names straight to the platform's, so the rule is kept in one place; the
 * Eh functions answer, the Exige functions raise.
 */
#include "core/routines/nome_sql.h"

#include "platform/db/sql_name.h"

bool EhNomeSql(const QString &nome)
{
    return vex::platform::IsSqlName(nome);
}

bool EhListaNomesSql(const QString &nomes)
{
    return vex::platform::IsSqlNameList(nomes);
}

void ExigeNomeSql(const QString &nome, const QString &argumento)
{
    vex::platform::RequireSqlName(nome, argumento);
}

void ExigeListaNomesSql(const QString &nomes, const QString &argumento)
{
    vex::platform::RequireSqlNameList(nomes, argumento);
}
