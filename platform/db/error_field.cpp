/*
 * Traces a database error back to one field of the row being written. FieldOfError first settles
 * which dataset and row to search: the ones recorded in the error, else the edited dataset at its
 * current row. The SQLSTATE then picks the method: comparing values against limits for an overflow
 * or a long text, the column the server named for a missing value, or a catalog query for a
 * constraint. Results build up in one ErrorField, and a search that finds nothing leaves its field
 * null.
 */
#include "platform/db/error_field.h"

#include "platform/db/column_limits.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QRegularExpression>

#include <algorithm>

namespace vex::platform {

namespace {

// A negative row, or the row now in edit or insert state, is read through the field, which gives
// the value being typed. Other rows are read by position, and a row at or past RecordCount (row 5
// of 5 records) gives a Null value.
Variant RowValue(const Dataset &dataset, int row, const Field &field)
{
    const bool editing = dataset.State() == dsEdit || dataset.State() == dsInsert;
    if (row < 0 || (editing && row == dataset.CurrentRow()))
        return field.Value();
    return row < dataset.RecordCount() ? dataset.ValueAt(row, &field) : Variant();
}

// The columns of a constraint of a table, in their order in the constraint.
QStringList ConstraintColumns(Database &database, const QString &constraint, const QString &table)
{
    // conkey holds attribute numbers, so each is joined back to its name, and the ordinality keeps
    // the constraint's own order. If to_regclass cannot resolve the table, or no constraint
    // matches, string_agg runs over no rows and yields NULL, which becomes an empty list.
    const Variant names = database.Value(
        QStringLiteral("SELECT string_agg(CAST(a.attname AS text), ',' ORDER BY k.i) "
                       "FROM pg_catalog.pg_constraint c "
                       "CROSS JOIN LATERAL unnest(c.conkey) WITH ORDINALITY AS k(n, i) "
                       "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.conrelid "
                       "AND a.attnum = k.n "
                       "WHERE c.conname = :nome AND c.conrelid = to_regclass(:tabela)"),
        {Variant(constraint), Variant(table)});
    return names.IsNull() ? QStringList() : names.AsString().split(u',');
}

// "A field with precision 9, scale 4 must round to an absolute value less than 10^5."
std::optional<std::pair<int, int>> OverflowLimits(const QString &detail)
{
    static const QRegularExpression pattern(QStringLiteral("precision (\\d+), scale (\\d+)"));
    const auto match = pattern.match(detail);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair{match.captured(1).toInt(), match.captured(2).toInt()};
}

void Overflowing(ErrorField &found, const Dataset &dataset, int row, const DatabaseError &error,
                 bool changedOnly, const Field *typed)
{
    // With limits in the detail, the same pair (9 and 4, say) is tried on each numeric field.
    // Without them, each field is measured against its own known limits.
    const auto fromDetail = OverflowLimits(error.Detail());
    // The field typed into first: a value derived from it may be beyond its column too.
    std::vector<Field *> fields = dataset.Fields();
    // Moves the typed field to the front and keeps the rest in order: A, B, C with C typed becomes
    // C, A, B. A null typed, or a field of another dataset, is not found and changes nothing.
    if (auto it = std::find(fields.begin(), fields.end(), typed); it != fields.end())
        std::rotate(fields.begin(), it, it + 1);
    for (Field *field : fields) {
        if (field->Kind() != FieldKind::Data || !IsNumericType(field->DataType()))
            continue;
        if (changedOnly && !field->IsChanged())
            continue;
        const Variant value = RowValue(dataset, row, *field);
        if (value.IsNull() || !value.IsNumeric())
            continue;
        Decimal largest;
        if (fromDetail) {
            largest = LargestValue(fromDetail->first, fromDetail->second);
        } else {
            const NumberLimits limits = LimitsOf(*field);
            if (!limits.known)
                continue;
            largest = limits.largest;
        }
        // Dropping the sign lets one comparison cover both ends: with a largest value of
        // 99999.9999, -123456.5 is caught as 123456.5. Rounding keeps 99999.99994 from being
        // blamed, since at scale 4 it becomes 99999.9999 and fits.
        Decimal magnitude = value.AsDecimal();
        if (magnitude.IsNegative())
            magnitude = -magnitude;
        // Rounded to the column's scale, as the server compares it.
        if (fromDetail)
            magnitude = magnitude.Round(fromDetail->second);
        if (magnitude > largest) {
            found = {field, value, largest, 0, false};
            return;
        }
    }
}

void TooLong(ErrorField &found, const Dataset &dataset, int row, const DatabaseError &error,
             bool changedOnly)
{
    // "value too long for type character varying(30)"
    static const QRegularExpression pattern(QStringLiteral("\\((\\d+)\\)"));
    const auto match = pattern.match(error.Message());
    // Zero means the message gave no length, and each field's own Size is used instead. With
    // "character varying(30)", the first String field holding more than 30 characters is reported.
    const int length = match.hasMatch() ? match.captured(1).toInt() : 0;
    for (Field *field : dataset.Fields()) {
        if (field->Kind() != FieldKind::Data || field->DataType() != FieldType::String ||
            (changedOnly && !field->IsChanged()))
            continue;
        const Variant value = RowValue(dataset, row, *field);
        const int limit = length > 0 ? length : field->Size();
        if (limit > 0 && value.AsString().size() > limit) {
            found = {field, value, Decimal(), limit, false};
            return;
        }
    }
}

} // namespace

ErrorField FieldOfError(const DatabaseError &error, Dataset *edited, const Field *typed)
{
    ErrorField found;
    const QString &state = error.SqlState();
    // One SQLSTATE covers both a row pointing to a missing parent and a parent still referred to,
    // so the message's opening words tell them apart. In the second case the constraint belongs to
    // the referring table, which is why its columns are not looked up below.
    found.deleting = state == QLatin1String(sqlstate::ForeignKey) &&
                     error.Message().startsWith(QLatin1String("update or delete on table"));
    auto *dataset = qobject_cast<Dataset *>(error.OriginDataSet());
    int row = error.OriginRow();
    // A statement of the form's own wrote what is being edited: only a changed value can be it.
    const bool changedOnly = !dataset;
    if (!dataset) {
        dataset = edited;
        row = dataset ? dataset->CurrentRow() : -1;
    }
    if (!dataset || !dataset->Active())
        return found;
    // Reading values and querying the catalog can both throw. This runs while another error is
    // being explained, so a failure here must end as "no field found" and not replace that error.
    try {
        if (state == QLatin1String(sqlstate::NumericOverflow)) {
            Overflowing(found, *dataset, row, error, changedOnly, typed);
        } else if (state == QLatin1String(sqlstate::StringTooLong)) {
            TooLong(found, *dataset, row, error, changedOnly);
        } else if (changedOnly) {
            // The column or constraint a statement of its own names may be of another table.
        } else if (state == QLatin1String(sqlstate::NotNull)) {
            found.field = dataset->FindField(error.Column());
        } else if (!found.deleting && !error.Constraint().isEmpty() &&
                   (state == QLatin1String(sqlstate::ForeignKey) ||
                    state == QLatin1String(sqlstate::Unique) ||
                    state == QLatin1String(sqlstate::Check))) {
            auto *query = qobject_cast<Query *>(dataset);
            Database *database = query ? query->GetDatabase() : nullptr;
            // The first constraint column that the dataset has a field for wins. For a key on (a,
            // b) where only b was selected, the result is b; if neither was, the field stays null.
            if (database && database->Connected())
                for (const QString &column :
                     ConstraintColumns(*database, error.Constraint(), error.Table()))
                    if ((found.field = dataset->FindField(column)))
                        break;
        }
        // The overflow and length searches have already stored the offending value; this fills it
        // in for fields found by column or constraint name.
        if (found.field && found.value.IsNull())
            found.value = RowValue(*dataset, row, *found.field);
    } catch (...) {
        found.field = nullptr;
    }
    return found;
}

} // namespace vex::platform
