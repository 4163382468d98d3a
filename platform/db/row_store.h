#pragma once
// Rows of a dataset held by column in compact arrays (numbers as numbers, texts in one byte
// arena per column), so that a large result costs little more than its raw text.
#include "platform/db/buffer_pool.h"
#include "platform/db/field_type.h"
#include "platform/db/variant.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vex::platform {

enum class StoreKind : uint8_t { Integer, Float, Decimal, Boolean, DateTime, Text, Blob, Any };

StoreKind StoreKindFor(FieldType type);

class RowStore {
public:
    int AddColumn(StoreKind kind);
    int ColumnCount() const { return int(columns_.size()); }
    StoreKind Kind(int column) const { return columns_[column].kind; }
    int RowCount() const { return rows_; }
    void Reserve(int rows);
    // A new row of nulls; returns its slot.
    int AppendRow();
    // `count` new rows of nulls; returns the first one's slot.
    int AppendRows(int count);
    void Clear();

    bool IsNull(int slot, int column) const { return columns_[column].nulls[slot] != 0; }
    // Inline for numbers and dates, which most reads ask for; texts and the rest below.
    [[gnu::always_inline]] Variant Get(int slot, int column) const
    {
        const Column &c = columns_[size_t(column)];
        const size_t row = size_t(slot);
        if (c.nulls[row])
            return Variant();
        switch (c.kind) {
        case StoreKind::Integer:
            return Variant(static_cast<long long>(c.ints[row]));
        case StoreKind::Boolean:
            return Variant(c.ints[row] != 0);
        case StoreKind::Float:
            return Variant(c.reals[row]);
        case StoreKind::DateTime:
            return Variant(DateTime(c.reals[row]));
        case StoreKind::Decimal:
            if (c.scales[row] >= 0)
                return Variant(Decimal::FromParts(c.ints[row], c.scales[row]));
            break;
        default:
            break;
        }
        return GetOther(c, slot);
    }
    // The value of a Decimal column's cell that is not null.
    Decimal GetDecimal(int slot, int column) const
    {
        const Column &c = columns_[size_t(column)];
        const int8_t scale = c.scales[size_t(slot)];
        return scale < 0 ? c.wideDecimals.at(slot)
                         : Decimal::FromParts(c.ints[size_t(slot)], scale);
    }
    // Stores a value already converted to the column's kind (Null for any kind).
    void Set(int slot, int column, const Variant &value);

    // Fast stores used while reading a result.
    void SetNull(int slot, int column) { columns_[column].nulls[slot] = 1; }
    void SetInteger(int slot, int column, int64_t value)
    {
        Column &c = columns_[size_t(column)];
        c.nulls[size_t(slot)] = 0;
        c.ints[size_t(slot)] = value;
    }
    void SetFloat(int slot, int column, double value)
    {
        Column &c = columns_[size_t(column)];
        c.nulls[size_t(slot)] = 0;
        c.reals[size_t(slot)] = value;
    }
    void SetDecimal(int slot, int column, const Decimal &value);
    // A decimal given as a 64-bit coefficient and a scale of 0 to Decimal::MaxScale.
    void SetDecimalParts(int slot, int column, int64_t coefficient, int scale)
    {
        Column &c = columns_[size_t(column)];
        c.nulls[size_t(slot)] = 0;
        c.ints[size_t(slot)] = coefficient;
        c.scales[size_t(slot)] = int8_t(scale);
        if (!c.wideDecimals.empty())
            c.wideDecimals.erase(slot);
    }
    void SetBytes(int slot, int column, const char *data, size_t length);
    // Room for `bytes` more bytes of text in a column, so that reading a result copies once.
    void ReserveBytes(int column, size_t bytes);
    // The column's text arena holds `bytes` more bytes without growing.
    bool HasRoom(int column, size_t bytes) const
    {
        const PlainBuffer<char> &arena = columns_[size_t(column)].arena;
        return arena.capacity() - arena.size() >= bytes;
    }

    // Bytes held by the store (for the benchmark's memory figure).
    size_t MemoryUsage() const;

private:
    struct Column {
        StoreKind kind;
        // The values of null cells are never read: rows appended grow the value buffers
        // without writing them.
        PlainBuffer<uint8_t> nulls;
        PlainBuffer<int64_t> ints;   // Integer, Boolean, Decimal coefficient
        PlainBuffer<double> reals;   // Float, DateTime
        PlainBuffer<int8_t> scales;  // Decimal (-1: the value is in `wide`)
        PlainBuffer<uint64_t> spans; // Text, Blob: offset << 24 | length, or `wide` index
        PlainBuffer<char> arena;
        std::unordered_map<int, Decimal> wideDecimals;
        std::unordered_map<int, QByteArray> longBytes; // texts of 16 MB or more
        std::vector<Variant> any;

        Column() = default;
        Column(Column &&) = default;
        Column &operator=(Column &&) = default;
        // Gives the large buffers back for the next dataset (see BufferPool).
        ~Column();
    };
    // A value that is not null and not a number or date held in place.
    static Variant GetOther(const Column &c, int slot);

    std::vector<Column> columns_;
    int rows_ = 0;
};

} // namespace vex::platform
