#pragma once
// Small rules of the direct orders that several screens share.
#include "platform/db/datetime.h"
#include "platform/db/decimal.h"
#include "platform/db/variant.h"

#include <QString>

namespace vex::platform {
class Field;
class Query;
} // namespace vex::platform

// A date "greater than 0": set and after day 0 (30/12/1899). Null, day 0 and earlier are not.
bool DataPreenchida(const vex::platform::Variant &Data);
// A date "null or negative": unset or before day 0; day 0 itself is not negative.
bool DataNulaOuNegativa(const vex::platform::Variant &Data);

// Whole days between two moments, counted both ways and without the fraction.
int DiasInteirosEntre(const vex::platform::DateTime &De, const vex::platform::DateTime &Ate);

// The commercial discount amount of an order: S the items' total, D the discount of type
// TipoDesconto ('P' percent, 'V' value), D2 the payment condition's percent, taken from what the
// commercial discount leaves. Rounded to cents, halves away from zero.
vex::platform::Decimal ValorDesconto(const vex::platform::Decimal &S, const vex::platform::Decimal &D,
                                     const QString &TipoDesconto,
                                     const vex::platform::Decimal &D2);
// The surcharge amount: A percent of S for 'P', A itself otherwise; rounded as above.
vex::platform::Decimal ValorAcrescimo(const vex::platform::Decimal &S, const vex::platform::Decimal &A,
                                      const QString &TipoAcrescimo);

// The current row shows a value that is never to be written (a mark, a state): a row with a
// change of its own takes it with that change; any other takes it as if read so, with nothing to
// write.
void MostraNaLinha(vex::platform::Query &Tabela, vex::platform::Field *Campo, const vex::platform::Variant &Valor);
