#pragma once
// How far the buyer may move an instalment's due date from the date the order's terms give it:
// a number of days, or a percentage of the average term of the order's instalments. Values stay
// exact decimals, so that a limit such as 11.2 % of 62.5 days is exactly 7 days.
#include "platform/db/datetime.h"
#include "platform/db/decimal.h"
#include "platform/db/variant.h"

#include <QString>

class ToleranciaVencimento {
public:
    // `tipo` 'D' is a limit in days; anything else (Null included) a percentage of `media`.
    // A Null `valor` counts as 0.
    ToleranciaVencimento(const vex::platform::Variant &tipo, const vex::platform::Variant &valor,
                         const vex::platform::Decimal &media);

    // The limit in days.
    vex::platform::Decimal Limite() const;
    // The warning that refuses a due date `diferenca` days away from the computed one; empty when
    // the difference is within the limit (equal passes).
    QString Recusa(long long diferenca) const;

    // Whole days between the days of two dates, whatever their times.
    static long long Diferenca(const vex::platform::DateTime &nova,
                               const vex::platform::DateTime &calculada);
    // Whether two dates fall on the same day.
    static bool MesmoDia(const vex::platform::DateTime &a, const vex::platform::DateTime &b);

private:
    bool emDias_;
    vex::platform::Decimal valor_;
    vex::platform::Decimal media_;
};
