#pragma once
// The server's numeric division, for values a query derives on the client that must equal what
// the server would have computed: the quotient keeps at least 16 significant digits and never
// fewer decimals than either operand's display scale, rounded half away from zero.
#include "platform/db/decimal.h"

namespace vex::platform {

// The decimals the server gives dividend / divisor, from the operands' values and display
// scales (the scales the server holds them with: a product's is the sum of its factors').
int ServerQuotientScale(const Decimal &dividend, int dividendScale, const Decimal &divisor,
                        int divisorScale);
// dividend / divisor as the server computes it; throws ConvertError on a zero divisor.
Decimal ServerQuotient(const Decimal &dividend, int dividendScale, const Decimal &divisor,
                       int divisorScale);

} // namespace vex::platform
