/*
 * Joins two statements in memory: the main statement's rows gain one group of extra columns per
 * slot, filled from the rows of SlotSQL that share their key. ReadResult drives it: it runs the
 * slot statement, resolves keys by name, defines the widened columns, stores the main rows and
 * then scatters the slot rows over them. slotRows_ and slotRead_ are indexed by store row and are
 * complete before SlotsRead is called. With a slot count of zero or less it acts as a plain Query.
 */
#include "platform/db/pivot_query.h"

#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/pg_result_reader.h"
#include "platform/db/row_store.h"
#include "platform/db/sql_parser.h"

#include <QHash>

#include <algorithm>

namespace vex::platform {

namespace {

// A key value as bytes that equal values share whatever their type or scale (5, 5.00).
void AppendKey(QByteArray &key, const Variant &v)
{
    // The leading tag keeps kinds apart, so the number 5 and the text "5" do not match. Two nulls
    // do match here, unlike in SQL equality.
    switch (v.GetType()) {
    case Variant::Type::Null:
        key += 'n';
        break;
    case Variant::Type::Decimal:
    case Variant::Type::Integer: {
        const Decimal d = v.GetType() == Variant::Type::Decimal
                              ? v.DecimalValue().Normalized()
                              : Decimal(static_cast<long long>(v.IntegerValue()));
        const __int128 coefficient = d.Coefficient();
        key += 'd';
        key.append(reinterpret_cast<const char *>(&coefficient), sizeof coefficient);
        key += char(d.Scale());
        break;
    }
    default:
        key += 't' + v.AsString().toUtf8();
        break;
    }
    // Ends each part, so that the composite keys ("ab", "c") and ("a", "bc") give different bytes.
    key += '\x1f';
}

int ColumnIndex(const std::vector<ResultColumn> &columns, const QString &name)
{
    // The first match wins, and -1 means none. Trimming the name lets a key list be written "a;
    // b".
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

} // namespace

PivotQuery::PivotQuery(QObject *parent) : Query(parent)
{
    SlotSQL.OnChange = [this] {
        Close();
        RebuildParams();
    };
}

void PivotQuery::SetSlotCount(int count)
{
    if (count == slotCount_)
        return;
    Close();
    slotCount_ = count;
    RebuildParams();
}

std::vector<QString> PivotQuery::ParameterNames() const
{
    std::vector<QString> names = Query::ParameterNames();
    if (slotCount_ <= 0)
        return names;
    // A name used by both statements stays one parameter, so a single value serves both.
    for (const QString &name : ParseSql(SlotSQL.Text()).names) {
        bool known = false;
        for (const QString &n : names)
            known = known || n.compare(name, Qt::CaseInsensitive) == 0;
        if (!known)
            names.push_back(name);
    }
    return names;
}

void PivotQuery::ReadResult(PgSession &session, const PGresult *result,
                            const std::vector<ResultColumn> &columns)
{
    // Cleared before anything can throw, so a failed read leaves no marks of an earlier one.
    slotRows_.clear();
    slotRead_.clear();
    if (slotCount_ <= 0) {
        Query::ReadResult(session, result, columns);
        return;
    }
    const QString name = objectName().isEmpty() ? QStringLiteral("query") : objectName();
    // Runs even when the main result is empty, since its columns are needed to define the fields.
    PgResult slotResult = RunWithParams(SlotSQL.Text(), true);
    const std::vector<ResultColumn> slotColumns = ReadColumns(session, slotResult.get());
    const QStringList keys = SlotKeyFields.split(u';', Qt::SkipEmptyParts);
    std::vector<int> rowKeys, slotKeys;
    // Both lists follow the order of SlotKeyFields; key bytes are concatenated in that order, so
    // they must stay parallel.
    for (const QString &key : keys) {
        rowKeys.push_back(ColumnIndex(columns, key));
        slotKeys.push_back(ColumnIndex(slotColumns, key));
        if (rowKeys.back() < 0 || slotKeys.back() < 0)
            throw DatasetError(QStringLiteral("%1: key field '%2' not read by both statements")
                                   .arg(name, key.trimmed()));
    }
    const int slotNumber = ColumnIndex(slotColumns, SlotField);
    if (keys.isEmpty() || slotNumber < 0)
        throw DatasetError(
            QStringLiteral("%1: the slot statement lacks its key or slot field").arg(name));
    std::vector<int> values;
    for (int c = 0; c < int(slotColumns.size()); ++c)
        if (c != slotNumber && std::find(slotKeys.begin(), slotKeys.end(), c) == slotKeys.end())
            values.push_back(c);

    std::vector<ColumnInfo> infos;
    for (const ResultColumn &c : columns)
        infos.push_back({c.name, c.type, c.size, c.precision, c.scale});
    // With values qty and price and two slots this gives qty_1, price_1, qty_2, price_2.
    for (int n = 1; n <= slotCount_; ++n)
        for (int c : values) {
            const ResultColumn &v = slotColumns[size_t(c)];
            infos.push_back(
                {v.name + u'_' + QString::number(n), v.type, v.size, v.precision, v.scale});
        }
    DefineColumns(infos);
    std::vector<int> storeColumns;
    for (size_t i = 0; i < columns.size(); ++i)
        storeColumns.push_back(FindField(infos[i].name)->Storage());
    RowStore &store = Store();
    // Store rows are numbered from here, so row r of the result is store row first + r.
    const int first = store.RowCount();
    ReadRows(columns, result, PQbinaryTuples(result) != 0, storeColumns, store);
    const int rows = store.RowCount() - first;
    // The store columns of slot n's values follow those of SQL, a group per slot.
    std::vector<int> slotStore(values.size() * size_t(slotCount_));
    for (size_t i = 0; i < slotStore.size(); ++i)
        slotStore[i] = FindField(infos[columns.size() + i].name)->Storage();

    // One key buffer serves every row: the slot rows only look their key up.
    QByteArray key;
    const auto keyOf = [&key](const CellReader &reader, int row, const std::vector<int> &cols) {
        key.resize(0);
        for (int c : cols)
            AppendKey(key, reader.Value(row, c));
        return key;
    };
    const CellReader rowReader(columns, result);
    QHash<QByteArray, std::vector<int>> byKey;
    byKey.reserve(rows);
    // Main rows may repeat a key; each of them then receives the same slot values.
    for (int r = 0; r < rows; ++r)
        byKey[keyOf(rowReader, r, rowKeys)].push_back(first + r);
    slotRows_.assign(size_t(store.RowCount()), 0);
    slotRead_.assign(size_t(store.RowCount()) * size_t(slotCount_), 0);
    const CellReader slotReader(slotColumns, slotResult.get());
    for (int r = 0; r < PQntuples(slotResult.get()); ++r) {
        const auto target = byKey.constFind(keyOf(slotReader, r, slotKeys));
        if (target == byKey.cend())
            continue;
        const Variant number = slotReader.Value(r, slotNumber);
        // A null slot number becomes 0, which is out of range: the row is counted in slotRows_ but
        // stores nothing.
        const long long n = number.IsNull() ? 0 : number.AsInteger();
        for (int slot : *target) {
            ++slotRows_[size_t(slot)];
            if (n < 1 || n > slotCount_)
                continue;
            // One flag per row and slot: with three slots, row 2 and slot 2 use index 2 * 3 + 1 =
            // 7.
            uint8_t &read = slotRead_[size_t(slot) * size_t(slotCount_) + size_t(n - 1)];
            // A second row of one key and slot would overwrite the first: the first wins.
            if (read)
                continue;
            read = 1;
            slotReader.StoreRow(r, values, store, slot,
                                slotStore.data() + size_t(n - 1) * values.size());
        }
    }
    SlotsRead();
}

} // namespace vex::platform
