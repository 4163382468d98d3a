#pragma once
// The first generation's filter over a list, as the list base and the dialogs that show lists
// share it: the query it works on, its statement as the form showed it, and the user's last
// criterion, ordering, extra condition and values, which the filter dialog shows again; the round
// of the filter dialog, and the read-only opening of a list holding the user's criterion.
#include "core/bases/dialogo_filtro.h"
#include "platform/db/param.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vex::platform {
class Query;
} // namespace vex::platform

class FiltroLista {
public:
    // The query the filter dialog and the title click work on.
    vex::platform::Query *MainTableFiltro = nullptr;
    // The SQL of MainTableFiltro as it was when the form was shown.
    QString SQL_INICIAL_Filtro;
    // The last criterion written in the filter dialog, the last ordering (comma-separated), and
    // an extra condition handed to the dialog.
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    // The values of the last criterion's parameters, shown again with it.
    QList<ValorFiltro> ULTIMOS_VALORES_Filtro;

    // True while MainTableFiltro's SQL holds a criterion the user wrote in the filter dialog.
    bool TemCriterioLivre() const { return !ULTIMO_CRITERIO_Filtro.trimmed().isEmpty(); }

protected:
    ~FiltroLista() = default;

    // The filter dialog's answer: the list's new statement and its parameters.
    struct RespostaFiltro {
        QString sql;
        vex::platform::Params parametros;
    };
    // Runs the dialog over MainTableFiltro with the last criterion, ordering and values. When its
    // answer changes the list, the new criterion, ordering and values are kept and the answer
    // returned; nothing when it leaves the list as it is, or there is no dialog.
    std::optional<RespostaFiltro> PerguntaFiltro(std::unique_ptr<DialogoFiltroGlobal> dialogo);
    // Opens a list whose statement follows the filter: while the user's criterion is in force,
    // read-only, within the time limit of the read-only runs, as the filter that wrote it read it.
    void AbreFiltrada(vex::platform::Query &lista) const;
};
