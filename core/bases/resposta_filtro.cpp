/*
 * Compares a filter's answer with the list and carries its parameters over by name. The comparison
 * has to come before the assignment, because it needs the query's old values.
 */
#include "core/bases/resposta_filtro.h"

#include "platform/db/param.h"
#include "platform/db/query.h"

using namespace vex::platform;

bool FiltroAlteraLista(const Query &Lista, const QString &Mantido, const QString &Resposta,
                       const Params &Parametros)
{
    if (Resposta != Mantido)
        return true;
    for (int i = 0; i < Parametros.Count(); ++i) {
        const Param *atual = Lista.GetParams().FindParam(Parametros[i].Name());
        // A parameter the query does not have counts as a change too.
        if (!atual || !(atual->Value() == Parametros[i].Value()))
            return true;
    }
    return false;
}

void AtribuiParametrosFiltro(Query &Lista, const Params &Parametros)
{
    for (int i = 0; i < Parametros.Count(); ++i) {
        Param *parametro = Lista.GetParams().FindParam(Parametros[i].Name());
        if (!parametro)
            continue;
        parametro->SetDataType(Parametros[i].DataType());
        parametro->SetValue(Parametros[i].Value());
    }
}
