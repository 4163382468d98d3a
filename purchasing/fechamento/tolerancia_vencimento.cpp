/*
 * Measures how far a due date was moved, in whole days, and refuses the move when it exceeds the
 * configured limit. The constructor fixes the limit's unit, Limite converts it to days, and Recusa
 * compares a difference such as Diferenca returns with it.
 */
#include "purchasing/fechamento/tolerancia_vencimento.h"

#include "platform/db/format.h"

#include <cmath>

using namespace vex::platform;

ToleranciaVencimento::ToleranciaVencimento(const Variant &tipo, const Variant &valor,
                                           const Decimal &media)
    : emDias_(tipo.AsString() == QLatin1String("D")),
      valor_(valor.IsNull() ? Decimal() : valor.AsDecimal()), media_(media)
{
}

Decimal ToleranciaVencimento::Limite() const
{
    if (emDias_)
        return valor_;
    // The result is not rounded to whole days: 10 % of an average of 45 days gives 4.5, so a move
    // of 4 days passes and one of 5 is refused.
    return (valor_ * media_).Divide(Decimal(100), 16);
}

QString ToleranciaVencimento::Recusa(long long diferenca) const
{
    if (Decimal(diferenca) <= Limite())
        return {};
    // Both texts quote the configured value, not the limit in days.
    if (emDias_)
        return QStringLiteral("Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias "
                              "de tolerância parametrizado (") +
               DecimalToStr(valor_) + QStringLiteral(" dias) nos parâmetros de Compra.");
    return QStringLiteral("Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de "
                          "tolerância parametrizado (") +
           DecimalToStr(valor_) + QStringLiteral(" %) nos parâmetros de Compra.");
}

long long ToleranciaVencimento::Diferenca(const DateTime &nova, const DateTime &calculada)
{
    // Times are dropped first, so 23:00 to 01:00 the next day counts as 1. The sign is dropped
    // too: moving a date earlier uses up the tolerance like moving it later.
    const double dias = nova.DatePart().Value() - calculada.DatePart().Value();
    return std::llround(std::fabs(dias));
}

bool ToleranciaVencimento::MesmoDia(const DateTime &a, const DateTime &b)
{
    return Diferenca(a, b) == 0;
}
