/*
 * Works out how many decimals and how large a magnitude a numeric field can take, and refuses
 * typed values beyond that. CheckUserNumber asks LimitsOf on every call; for FMTBcd fields without
 * a precision of their own this falls back to a catalogue query, whose answers are kept for the
 * whole process. When nothing can be found out, the value passes unchecked.
 */
#include "platform/db/column_limits.h"

#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/field_errors.h"
#include "platform/db/query.h"
#include "platform/db/user_number.h"

#include <QHash>

#include <limits>
#include <utility>

namespace vex::platform {

namespace {

// Precision and scale of a numeric column of a table, (0, 0) when unknown; kept per name, as
// the schema does not change under a running program.
std::pair<int, int> TableColumnNumeric(Database &database, const QString &table,
                                       const QString &column)
{
    static QHash<QString, std::pair<int, int>> known;
    const QString key = table.toLower() + u'.' + column.toLower();
    if (auto it = known.constFind(key); it != known.constEnd())
        return *it;
    std::pair<int, int> limits{0, 0};
    try {
        const Variant mod = database.Value(
            QStringLiteral("SELECT a.atttypmod FROM pg_catalog.pg_attribute a "
                           "WHERE a.attrelid = to_regclass(:t) AND a.attname = lower(:c) "
                           "AND a.atttypid = CAST('numeric' AS regtype) AND NOT a.attisdropped"),
            {Variant(table), Variant(column)});
        // PostgreSQL stores numeric(p, s) as p * 65536 + s + 4, and -1 when no precision was
        // declared. For numeric(5, 2) that is 327686: less 4 it is 327682, whose high half gives 5
        // and low half 2.
        if (!mod.IsNull() && mod.AsInteger() >= 4) {
            const long long m = mod.AsInteger() - 4;
            limits = {int((m >> 16) & 0xffff), int(m & 0xffff)};
        }
    } catch (const Exception &) {
        return limits; // asked again next time: the session may be back
    }
    // A column without a declared precision is remembered too, as (0, 0), so only a failed query
    // is repeated.
    known.insert(key, limits);
    return limits;
}

} // namespace

Decimal LargestValue(int precision, int scale)
{
    // 10^(precision - scale) - 10^-scale, built digit by digit: precision nines.
    const QString nines(precision, u'9');
    const QString text =
        scale > 0 ? nines.left(precision - scale) + u'.' + nines.right(scale) : nines;
    // For (2, 2) no digit is left before the point, so ".99" becomes "0.99" before parsing; (5, 2)
    // gives "999.99" directly.
    return Decimal::Parse(text.startsWith(u'.') ? u'0' + text : text);
}

NumberLimits LimitsOf(const Field &field)
{
    NumberLimits limits;
    switch (field.DataType()) {
    case FieldType::Integer:
        limits = {true, 0, Decimal(static_cast<long long>(std::numeric_limits<int>::max()))};
        break;
    case FieldType::Largeint:
        limits = {true, 0, Decimal(std::numeric_limits<long long>::max())};
        break;
    case FieldType::FMTBcd: {
        int precision = field.Precision(), scale = field.Scale();
        // Without a reported precision the field is taken for the update table's column of the
        // same name; with no such table, or no open connection, known stays false.
        if (precision <= 0) {
            auto *query = qobject_cast<Query *>(field.DataSet());
            const QString table =
                query ? query->UpdateOptions.UpdateTableName.trimmed() : QString();
            if (!table.isEmpty() && query->GetDatabase() && query->GetDatabase()->Connected())
                std::tie(precision, scale) =
                    TableColumnNumeric(*query->GetDatabase(), table, field.FieldName());
        }
        if (precision > 0)
            limits = {true, scale, LargestValue(precision, scale)};
        break;
    }
    default:
        break;
    }
    return limits;
}

void CheckUserNumber(const Field &field, const Decimal &value, const QString &text)
{
    const NumberLimits limits = LimitsOf(field);
    if (!limits.known)
        return;
    using Reason = FieldValueError::Reason;
    // Decimals are tested before size, so with (5, 2) the value 1234.567 is reported as
    // TooManyDecimals, not OutOfRange.
    if (DecimalPlaces(value) > limits.scale) {
        if (limits.scale == 0)
            throw FieldValueError(Reason::NotAnInteger, field, text);
        throw FieldValueError(Reason::TooManyDecimals, field, text).WithDecimals(limits.scale);
    }
    const Decimal magnitude = value.IsNegative() ? -value : value;
    if (magnitude > limits.largest)
        throw FieldValueError(Reason::OutOfRange, field, text)
            .WithLargest(limits.largest)
            .WithDecimals(limits.scale);
}

} // namespace vex::platform
