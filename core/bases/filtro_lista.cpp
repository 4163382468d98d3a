/*
 * Runs one round of the filter dialog and remembers what the user entered only if the list changes
 * as a result. The new statement is returned for the caller to apply, and the criterion kept here
 * later decides how AbreFiltrada opens the list.
 */
#include "core/bases/filtro_lista.h"

#include "core/bases/resposta_filtro.h"
#include "platform/db/query.h"
#include "platform/db/read_only_run.h"

using namespace vex::platform;

std::optional<FiltroLista::RespostaFiltro>
FiltroLista::PerguntaFiltro(std::unique_ptr<DialogoFiltroGlobal> dialogo)
{
    if (!dialogo)
        return std::nullopt;
    // Taken before the dialog runs, as the dialog works on the query itself and the comparison
    // below needs the earlier text.
    const QString mantido = MainTableFiltro->SQL.Text();
    dialogo->Prepara(SQL_INICIAL_Filtro, ULTIMO_CRITERIO_Filtro, ULTIMA_CONDICAO_EXTRA,
                     ULTIMO_ORDER_BY_Filtro, ULTIMOS_VALORES_Filtro);
    // Braces evaluate from left to right, so the dialog has run before its parameters are read;
    // they are copied, as the dialog is destroyed below.
    RespostaFiltro resposta{dialogo->Filtro(MainTableFiltro, false), dialogo->Parametros()};
    const QString criterio = dialogo->Criterio();
    const QString ordem = dialogo->OrderBy();
    const QList<ValorFiltro> valores = dialogo->Valores();
    dialogo.reset();

    if (!FiltroAlteraLista(*MainTableFiltro, mantido, resposta.sql, resposta.parametros))
        return std::nullopt;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    ULTIMOS_VALORES_Filtro = valores;
    return resposta;
}

void FiltroLista::AbreFiltrada(Query &lista) const
{
    if (TemCriterioLivre())
        AbreSomenteLeitura(lista);
    else
        lista.Open();
}
