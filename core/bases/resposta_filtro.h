#pragma once
// What a list does with the answer of the first generation's filter dialog: tell whether it
// changes the list, and bind its parameters.
#include <QString>

namespace vex::platform {
class Params;
class Query;
} // namespace vex::platform

// True when the answered statement differs from the one the list held (`Mantido`), or any value
// of its parameters from the query's: a literal whose letter case changed selects other rows, and
// the same criterion may come back with other values.
bool FiltroAlteraLista(const vex::platform::Query &Lista, const QString &Mantido,
                       const QString &Resposta, const vex::platform::Params &Parametros);

// Gives the query each parameter of the answer that its statement names: name, type and value.
void AtribuiParametrosFiltro(vex::platform::Query &Lista, const vex::platform::Params &Parametros);
