/*
 * Finds out whether rows a query is about to save were changed or removed by another session. A
 * first pass over the local records copies the old key values, the changed columns and the values
 * read for them; a second pass selects those rows one at a time with FOR UPDATE and compares. The
 * first conflict ends the check. It needs the caller's transaction to stay open, or the row locks
 * would not last until the save.
 */
#include "platform/db/linhas_alteradas.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/sql_name.h"

#include <vector>

namespace vex::platform {

namespace {

// What the check needs of one modified row: `colunas` and `lidos` run in parallel, and `chave`
// follows the order of the key fields. The Field pointers belong to the query.
struct LinhaAlterada {
    std::vector<Variant> chave;
    std::vector<Field *> colunas;
    std::vector<Variant> lidos;
};

} // namespace

LinhaConcorrente VerificaLinhasAlteradas(Query &query, const QStringList &ignoradas)
{
    if (!query.Active())
        return LinhaConcorrente::Nenhuma;
    const QString tabela = query.UpdateOptions.UpdateTableName;
    RequireSqlName(tabela, QStringLiteral("UpdateTableName"));
    std::vector<Field *> chaves;
    for (Field *campo : query.Fields())
        if (campo->Kind() == FieldKind::Data && (campo->GetProviderFlags() & pfInKey))
            chaves.push_back(campo);
    if (chaves.empty())
        return LinhaConcorrente::Nenhuma;

    std::vector<LinhaAlterada> linhas;
    for (int linha = 0; linha < query.RecordCount(); ++linha) {
        if (query.UpdateStatusAt(linha) != usModified)
            continue;
        LinhaAlterada alterada;
        query.WithRecord(linha, [&] {
            // The old key finds the row as the database still holds it, even when this session
            // changed the key itself.
            for (Field *chave : chaves)
                alterada.chave.push_back(chave->OldValue());
            for (Field *campo : query.Fields()) {
                if (campo->Kind() != FieldKind::Data || !(campo->GetProviderFlags() & pfInUpdate) ||
                    ignoradas.contains(campo->FieldName(), Qt::CaseInsensitive) ||
                    !campo->IsChanged())
                    continue;
                alterada.colunas.push_back(campo);
                alterada.lidos.push_back(campo->OldValue());
            }
        });
        linhas.push_back(std::move(alterada));
    }

    for (const LinhaAlterada &alterada : linhas) {
        // The constant keeps the column list valid when a modified row has nothing to compare: the
        // row is still locked and its removal noticed.
        QStringList colunas{QStringLiteral("1")};
        for (Field *campo : alterada.colunas) {
            RequireSqlName(campo->FieldName(), QStringLiteral("field"));
            colunas << campo->FieldName();
        }
        QStringList condicoes;
        // Two key fields A and B give "A = :1 AND B = :2", numbered in the order of `chave`.
        for (size_t i = 0; i < chaves.size(); ++i) {
            RequireSqlName(chaves[i]->FieldName(), QStringLiteral("key field"));
            condicoes << chaves[i]->FieldName() + QStringLiteral(" = :") + QString::number(i + 1);
        }
        Query gravada;
        gravada.SetDatabase(query.GetDatabase());
        gravada.SQL.SetText(QStringLiteral("SELECT %1 FROM %2 WHERE %3 FOR UPDATE")
                                .arg(colunas.join(QStringLiteral(", ")), tabela,
                                     condicoes.join(QStringLiteral(" AND "))));
        for (size_t i = 0; i < alterada.chave.size(); ++i)
            gravada.ParamByName(QString::number(i + 1)).SetValue(alterada.chave[i]);
        gravada.Open();
        if (gravada.IsEmpty())
            return LinhaConcorrente::Excluida;
        for (size_t i = 0; i < alterada.colunas.size(); ++i)
            if (gravada.FieldByNumber(int(i) + 1)->Value() != alterada.lidos[i])
                return LinhaConcorrente::Alterada;
    }
    return LinhaConcorrente::Nenhuma;
}

} // namespace vex::platform
