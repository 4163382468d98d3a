#pragma once
// The text of a dataset filter: comparisons of fields with constants joined by AND, OR and NOT
// ("SITUACAO = 'A' and VALOR >= 10", "NOME = 'SILVA*'" for a prefix, "DATA IS NULL").
#include "platform/db/variant.h"

#include <QString>

#include <functional>
#include <memory>

namespace vex::platform {

class FilterExpression {
public:
    // Throws DatasetError with the position of a syntax error.
    static std::shared_ptr<const FilterExpression> Parse(const QString &text);
    virtual ~FilterExpression() = default;
    using FieldReader = std::function<Variant(const QString &name)>;
    virtual bool Evaluate(const FieldReader &read, bool caseInsensitive) const = 0;
};

} // namespace vex::platform
