#pragma once
// The approval-rule checks of a direct order's items, read on the library's connection for the
// order's company: whether the rules are switched on, whether a rule exists for a family and
// group or a cost object, and whether two of them carry different rules.
#include "platform/db/variant.h"

#include <QString>

// NVL(ATIVAR_ALCADAS_COMPRAS, 0) = 1 for the company.
bool AlcadasAtivas(const vex::platform::Variant &empresa);

bool RegraGrupoExiste(const vex::platform::Variant &empresa, const vex::platform::Variant &familia,
                      const vex::platform::Variant &grupo);
// True when the rows (value flag and four levels) of both groups, together, are not all alike.
bool RegrasGrupoDivergem(const vex::platform::Variant &empresa, const vex::platform::Variant &familia,
                         const vex::platform::Variant &grupo, const vex::platform::Variant &familiaPrimeiro,
                         const vex::platform::Variant &grupoPrimeiro);

bool RegraCustoExiste(const vex::platform::Variant &empresa, const vex::platform::Variant &objeto);
bool RegrasCustoDivergem(const vex::platform::Variant &empresa, const vex::platform::Variant &objeto,
                         const vex::platform::Variant &objetoPrimeiro);

// A code written in its shortest form ("12", not "12.0000").
QString NumeroCurto(const vex::platform::Variant &numero);
