/*
 * Fetches the session's three denial flags with a single statement and turns each into a bool; the
 * column aliases in the SQL must match the names passed to Negado.
 */
#include "platform/db/direitos_sessao.h"

#include "platform/db/decimal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace {

bool Negado(const vex::platform::Query &query, const char *coluna)
{
    // A null counts as not denied, as does any number other than 1; the SQL already turns nulls
    // into 0.
    const vex::platform::Variant valor = query.FieldByName(QString::fromLatin1(coluna))->Value();
    return !valor.IsNull() && valor.AsDecimal() == vex::platform::Decimal(1);
}

} // namespace

DireitosSessao LeDireitosSessao(vex::platform::Database &Sessao)
{
    vex::platform::Query query;
    query.SetDatabase(&Sessao);
    query.SQL.SetText(QStringLiteral(
        "SELECT NVL(pkg_orbeq.get_NO_INSERT(),0) NO_INSERT, NVL(pkg_orbeq.get_NO_UPDATE(),0) "
        "NO_UPDATE, NVL(pkg_orbeq.get_NO_DELETE(),0) NO_DELETE from DUAL"));
    query.Open();
    DireitosSessao direitos;
    direitos.NO_Insert = Negado(query, "NO_INSERT");
    direitos.NO_Update = Negado(query, "NO_UPDATE");
    direitos.NO_Delete = Negado(query, "NO_DELETE");
    return direitos;
}
