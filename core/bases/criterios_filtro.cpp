/*
 * Builds a table in memory out of a query that can return no rows, and copies rows between
 * datasets of that shape. The SELECT supplies just the column names and widths; the rows come from
 * Append and Post.
 */
#include "core/bases/criterios_filtro.h"

#include "core/routines/sessao_biblioteca.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"

using namespace vex::platform;

Query *CriaQueryCriterios(QObject *owner, const QString &nome)
{
    auto *query = new Query(owner);
    query->setObjectName(nome);
    query->SetDatabaseName(QString::fromLatin1(NomeSessaoBiblioteca));
    query->SQL.SetText(QStringLiteral(R"(
SELECT CAST(' ' AS char(2)) CONECTOR,
       CAST(' ' AS char(30)) CAMPO,
       CAST(' ' AS char(15)) OPERADOR,
       CAST(' ' AS char(40)) VALOR1,
       CAST(' ' AS char(40)) VALOR2
  FROM DUAL
 where 1 = 0
)"));
    query->SetCachedUpdates(true);
    auto *atualizacao = new UpdateSQL(query);
    atualizacao->setObjectName(QStringLiteral("Upd_Criterio"));
    atualizacao->ModifySQL.SetText(QStringLiteral("/* inserido para permitir alterar */"));
    atualizacao->InsertSQL.SetText(QStringLiteral("/* inserido para permitir inserir */"));
    atualizacao->DeleteSQL.SetText(QStringLiteral("/* inserido para permitir excluir */"));
    query->SetUpdateObject(atualizacao);
    return query;
}

void CopiaCriterios(Dataset &origem, Dataset &destino)
{
    // Closing and opening again empties a target built by CriaQueryCriterios, since its SELECT
    // finds nothing, so a second copy does not double the rows.
    destino.Close();
    destino.Open();
    // The copy moves the source's own cursor and leaves it past the last row.
    origem.First();
    while (!origem.Eof()) {
        destino.Append();
        // Where the shapes differ, the surplus fields of the longer side are left out.
        for (int i = 0; i < origem.FieldCount() && i < destino.FieldCount(); ++i)
            destino.FieldByNumber(i)->SetValue(origem.FieldByNumber(i)->Value());
        destino.Post();
        origem.Next();
    }
}
