/*
 * Answers yes-or-no questions about the purchase approval rules, with one parameterised query for
 * each. Abre binds the values and opens the query; the callers then look at a switch, at whether a
 * row came back, or at whether more than one did. Nothing is cached, so each call asks the server
 * again.
 */
#include "directorder/item/regras_alcada.h"

#include "core_xe/shell/tglobal_library.h"
#include "directorder/item/sql_item_compra.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <initializer_list>
#include <utility>

using namespace vex::platform;

namespace {

// Each name in the list must be a parameter of the SQL text. The caller owns the open query; used
// as a temporary, it lives until the end of the full expression, long enough to be read.
std::unique_ptr<Query> Abre(const char *sql, std::initializer_list<std::pair<const char *, Variant>> parametros)
{
    auto q = NovaQueryXE(QString::fromUtf8(sql));
    for (const auto &[nome, valor] : parametros)
        q->ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    q->Open();
    return q;
}

} // namespace

bool AlcadasAtivas(const Variant &empresa)
{
    auto q = Abre(SqlAlcadasAtivas, {{"CODIGO_EMPRESA", empresa}});
    // A company without a row counts as switched off, as does any value other than 1.
    return !q->IsEmpty() && q->FieldByName(QStringLiteral("ATIVAR_ALCADAS_COMPRAS"))->AsDecimal() == Decimal(1);
}

bool RegraGrupoExiste(const Variant &empresa, const Variant &familia, const Variant &grupo)
{
    return !Abre(SqlRegraGrupoExiste, {{"CODIGO_EMPRESA", empresa}, {"CODIGO_FAMILIA", familia}, {"CODIGO_GRUPO", grupo}})
                ->IsEmpty();
}

// Counts the rows for the two family and group pairs: 0 or 1 row means no divergence, 2 or more
// means the rules differ.
bool RegrasGrupoDivergem(const Variant &empresa, const Variant &familia, const Variant &grupo,
                         const Variant &familiaPrimeiro, const Variant &grupoPrimeiro)
{
    return Abre(SqlRegrasGrupo, {{"CODIGO_EMPRESA", empresa},
                                 {"CODIGO_FAMILIA", familia},
                                 {"CODIGO_GRUPO", grupo},
                                 {"FAMILIA_PRIMEIRO", familiaPrimeiro},
                                 {"GRUPO_PRIMEIRO", grupoPrimeiro}})
               ->RecordCount() > 1;
}

bool RegraCustoExiste(const Variant &empresa, const Variant &objeto)
{
    return !Abre(SqlRegraCustoExiste, {{"CODIGO_EMPRESA", empresa}, {"CODIGO_OBJETO_CUSTO", objeto}})->IsEmpty();
}

// Reads the row count as RegrasGrupoDivergem does, with one cost object code in place of family
// and group.
bool RegrasCustoDivergem(const Variant &empresa, const Variant &objeto, const Variant &objetoPrimeiro)
{
    return Abre(SqlRegrasCusto, {{"CODIGO_EMPRESA", empresa},
                                 {"CODIGO_OBJETO_CUSTO", objeto},
                                 {"OBJETO_PRIMEIRO", objetoPrimeiro}})
               ->RecordCount() > 1;
}

QString NumeroCurto(const Variant &numero)
{
    // A Null code becomes an empty text in the message, not a 0.
    if (numero.IsNull())
        return QString();
    return numero.AsDecimal().ToNormalizedString();
}
