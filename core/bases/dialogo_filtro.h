#pragma once
// The filter dialogs as the list bases drive them. The first generation hands its dialog the
// list's SQL, the criterion, the extra condition and the ordering, and takes back the new SQL;
// the second hands over its saved criteria rows and takes them back when a filter was applied.
#include "platform/db/param.h"

#include <QList>
#include <QString>

namespace vex::platform {
class Dataset;
class Query;
} // namespace vex::platform

// A value chosen in the first generation's filter dialog: the parameter of the criterion that
// holds it, the typed value bound to it, and the text as the user gave it.
struct ValorFiltro {
    QString Nome;
    vex::platform::Variant Valor;
    QString Texto;
};

class DialogoFiltroGlobal {
public:
    virtual ~DialogoFiltroGlobal() = default;

    // What the list hands over before the dialog runs: the SQL to filter, the criterion text, a
    // condition always added, the ordering as a comma-separated list, and the values the
    // criterion's parameters had.
    virtual void Prepara(const QString &SqlMainTable, const QString &Criterio,
                         const QString &CondicaoExtra, const QString &OrderBy,
                         const QList<ValorFiltro> &Valores) = 0;
    // Runs the dialog on the query: the new SQL, or the query's current SQL when cancelled.
    virtual QString Filtro(vex::platform::Query *&MainTable, bool Oculto) = 0;
    // The query's parameters as they were when the dialog ran (name, type and value of each).
    virtual const vex::platform::Params &Parametros() const = 0;
    // The criterion text and the ordering list as the user left them.
    virtual QString Criterio() const = 0;
    virtual QString OrderBy() const = 0;
    // The values of the criterion's parameters as the user left them.
    virtual QList<ValorFiltro> Valores() const = 0;
};

class DialogoFiltroGlobal2 {
public:
    virtual ~DialogoFiltroGlobal2() = default;

    // The dialog's own criteria rows, of the same shape as the list's.
    virtual vex::platform::Dataset &Criterios() = 0;
    // Runs the dialog on the query; true when a filter was applied (the query was rewritten and
    // opened again).
    virtual bool Filtro(vex::platform::Query *&MTable) = 0;
};
