#pragma once
// Field access by name for the item editors.
#include "platform/db/decimal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/variant.h"

namespace item_compra {

inline vex::platform::Variant Campo(vex::platform::Dataset *q, const char *nome)
{
    return q->FieldByName(QString::fromLatin1(nome))->Value();
}

inline void Define(vex::platform::Dataset *q, const char *nome, const vex::platform::Variant &valor)
{
    q->FieldByName(QString::fromLatin1(nome))->SetValue(valor);
}

// The field's value as a number, 0 for Null.
inline vex::platform::Decimal Numero(vex::platform::Dataset *q, const char *nome)
{
    const vex::platform::Variant valor = Campo(q, nome);
    return valor.IsNull() ? vex::platform::Decimal(0) : valor.AsDecimal();
}

// Null, blank or 0.
inline bool CodigoVazio(const vex::platform::Variant &codigo)
{
    const QString texto = codigo.IsNull() ? QString() : codigo.AsString().trimmed();
    return texto.isEmpty() || texto == QLatin1String("0");
}

} // namespace item_compra
