/*
 * Tests order dates, counts days, works out discount and surcharge amounts, and puts a
 * display-only value into a row. Amounts share one percentage helper and are rounded to cents at
 * the end, not between steps.
 */
#include "directorder/ordem/regras_ordem.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

#include <cmath>
#include <vector>

using namespace vex::platform;

bool DataPreenchida(const Variant &Data)
{
    return !Data.IsNull() && Data.AsDateTime().Value() > 0;
}

bool DataNulaOuNegativa(const Variant &Data)
{
    return Data.IsNull() || Data.AsDateTime().Value() < 0;
}

int DiasInteirosEntre(const DateTime &De, const DateTime &Ate)
{
    return static_cast<int>(std::trunc(std::fabs(Ate - De)));
}

namespace {

const Decimal Cem(100);

Decimal Percentual(const Decimal &base, const Decimal &percentual)
{
    return (base * percentual).Divide(Cem);
}

} // namespace

Decimal ValorDesconto(const Decimal &S, const Decimal &D, const QString &TipoDesconto,
                      const Decimal &D2)
{
    const bool percentual = TipoDesconto == QLatin1String("P");
    // Without a condition percent, D stands alone, even when it is zero or negative.
    if (D2 <= Decimal(0))
        return percentual ? Percentual(S, D).Round(2) : D.Round(2);
    if (D <= Decimal(0))
        return Percentual(S, D2).Round(2);
    if (percentual) {
        const Decimal comercial = Percentual(S, D);
        // With S 1000, D 10 percent and D2 5: 100 + 5% of 900 = 145.00, not 150.00.
        return (comercial + Percentual(S - comercial, D2)).Round(2);
    }
    return (D + Percentual(S - D, D2)).Round(2);
}

Decimal ValorAcrescimo(const Decimal &S, const Decimal &A, const QString &TipoAcrescimo)
{
    if (TipoAcrescimo == QLatin1String("P"))
        return Percentual(A, S).Round(2);
    return A.Round(2);
}

void MostraNaLinha(Query &Tabela, Field *Campo, const Variant &Valor)
{
    if (Tabela.GetUpdateStatus() != usUnmodified || Tabela.State() != dsBrowse) {
        if (Tabela.State() == dsBrowse)
            Tabela.Edit();
        Campo->SetValue(Valor);
        return;
    }
    // The refresh takes the data fields' values in field order with Campo's replaced, so Campo
    // must itself be a data field or Valor is lost.
    std::vector<Variant> valores;
    for (Field *f : Tabela.Fields())
        if (f->Kind() == FieldKind::Data)
            valores.push_back(f == Campo ? Valor : f->Value());
    Tabela.RefreshRecord(valores);
}
