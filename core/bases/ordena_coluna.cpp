/*
 * Sorts a query by rewriting the ordering section at the end of its SQL and opening it again. A
 * marker comment shows where that section starts, so a new sort replaces the last one instead of
 * piling up. OrdenaQueryPorCampo drives the round: it gets the server's column name, rewrites the
 * text, binds the parameters again and opens the query, and puts the old SQL back if that fails.
 * OrdenaLinhasSql does a similar rewrite line by line and leaves the opening to its caller.
 */
#include "core/bases/ordena_coluna.h"

#include "core/bases/tf_entry_grid2.h"
#include "core/dialogs/colunas_servidor.h"
#include "core/dialogs/ordenacao_sql.h"
#include "core/dialogs/tf_filtro_global_leitura.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/string_list.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/dialog_service.h"

using vex::platform::Query;
using vex::platform::StringList;

namespace {

const QString MarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString MarcadorWhere = QStringLiteral("/* Clausula WHERE */");
const QString Ascendente = QStringLiteral(" ASC /* ORDER ASC */");
const QString Descendente = QStringLiteral(" DESC /* ORDER DESC */");

} // namespace

QString SqlOrdenadoPorColuna(const QString &sql, const QString &colunaSql, OrdemClique ordem)
{
    const QString ordenacao = QStringLiteral("ORDER BY ") + colunaSql;
    QString direcao;
    if (ordem == OrdemClique::Alterna)
        direcao = sql.contains(ordenacao + Ascendente) ? Descendente : Ascendente;

    // Only the statement's own marker counts: after a filter the list's SQL is a sub-select
    // whose marker stays where it is.
    const int marcador = PosicaoNoComando(sql, MarcadorOrderBy);
    QString base = marcador >= 0 ? sql.left(marcador)
                                 : QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X");
    // Text cut at a marker on its own line already ends in a line break; the test keeps repeated
    // clicks from adding blank lines.
    if (!base.endsWith(QLatin1Char('\n')))
        base += QLatin1Char('\n');
    return base + MarcadorOrderBy + QLatin1Char('\n') + ordenacao + direcao + QLatin1Char('\n');
}

void OrdenaLinhasSql(StringList &sql, const QString &colunaSql)
{
    const bool temWhere = sql.Text().contains(MarcadorWhere);
    sql.BeginUpdate();
    int ultimo = -1;
    for (int linha = 1; linha < sql.Count(); ++linha) {
        if (sql[linha].contains(MarcadorOrderBy))
            ultimo = linha;
    }
    if (ultimo >= 0)
        sql.Truncate(ultimo);
    if (!temWhere)
        sql.Add(MarcadorWhere);
    sql.Add(MarcadorOrderBy);
    sql.Add(QStringLiteral("ORDER BY ") + colunaSql);
    sql.EndUpdate();
}

QString ColunaSqlDoCampo(Query &query, const QString &campo)
{
    return NomeColunaSQL(NomesColunasServidor(query), campo);
}

void OrdenaQueryPorCampo(Query &query, const QString &campo, OrdemClique ordem)
{
    vex::platform::BusyCursor ampulheta;
    auto *lista = qobject_cast<TF_EntryGrid2 *>(query.parent());
    const auto abre = [&] {
        query.Close();
        if (lista)
            lista->AbreConsulta(query);
        else
            query.Open();
    };
    const QString coluna = ColunaSqlDoCampo(query, campo);
    const QString original = query.SQL.Text();
    // Copied before the SQL changes, so that the values can be given back to the parameters of the
    // new text, or of the old one after a failure.
    const vex::platform::Params parametros = query.GetParams();
    query.SQL.SetText(SqlOrdenadoPorColuna(original, coluna, ordem));
    query.GetParams().AssignValues(parametros);
    try {
        abre();
    } catch (const std::exception &erro) {
        // The list goes back to the SQL it had, so that later refreshes still work.
        query.SQL.SetText(original);
        query.GetParams().AssignValues(parametros);
        try {
            abre();
        } catch (const std::exception &) {
            // The sort's own failure is the one to report.
        }
        // Running out of time gets its own message in place of the raw error; other failures go on
        // to the caller.
        if (TempoLimiteEsgotado(erro)) {
            vex::platform::Dialogs().Warning(MensagemTempoLimiteEsgotado());
            vex::platform::Abort();
        }
        throw;
    }
    // Reached only once the sorted query has opened, so a failed sort is not carried into the next
    // filter.
    if (lista && lista->MainTableFiltro == &query)
        lista->ULTIMO_ORDER_BY_Filtro = coluna;
}
