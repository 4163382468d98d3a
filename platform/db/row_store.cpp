/*
 * Keeps each column in the buffers its kind needs, beside a null flag per row. Rows are appended
 * as nulls; a setter then writes the value and clears the flag, and readers test the flag before
 * the value. Texts and blobs are appended to the column's arena, and the cell keeps a span that
 * locates them. Decimals and byte runs too large for the packed form go to side maps keyed by
 * slot, with a marker in the cell that sends readers there. Large buffers are drawn from
 * BufferPool and go back to it when a column is destroyed.
 */
#include "platform/db/row_store.h"

#include "platform/db/buffer_pool.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace vex::platform {

namespace {
// A span is offset << 24 | ASCII flag << 23 | length. Texts are held as UTF-8; those known to
// be ASCII are read back with the much faster Latin-1 conversion.
constexpr uint64_t LengthBits = 24;
// The length has the 23 bits below this flag and the offset starts at bit 24. Three ASCII bytes at
// offset 5 give 5 << 24 | 1 << 23 | 3 = 92274691.
constexpr uint64_t AsciiFlag = uint64_t(1) << 23; // the bytes are Latin-1 (ASCII among them)
// 8388607 bytes; one more would carry into the flag bit.
constexpr uint64_t MaxInlineLength = AsciiFlag - 1;
// As an ordinary span this would need an offset of 2^40 - 1, so it stays distinct from the spans
// of any arena below about a terabyte.
constexpr uint64_t LongMarker = ~uint64_t(0);

// UTF-8 text whose characters all fit in Latin-1 (Portuguese text does) is kept as Latin-1:
// as small or smaller, and read back into a QString much faster.
// Length of the leading run of ASCII bytes, eight at a time.
size_t AsciiPrefix(const char *data, size_t length)
{
    // For "informação" the first word already holds the 0xC3 of "ç", so the word loop stops at 0
    // and the byte loop below counts the 7 letters before it.
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        // The mask picks the top bit of each byte, which is clear in ASCII; byte order makes no
        // difference to the test.
        if (word & 0x8080808080808080ULL)
            break;
    }
    // Finds the exact end inside the word that failed, and covers the last bytes when fewer than
    // eight remain.
    while (i < length && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

// Appends UTF-8 text whose characters all fit in Latin-1 as Latin-1 (the first `ascii` bytes are
// ASCII); false, with nothing appended, for text with other characters or not valid UTF-8.
bool AppendLatin1(PlainBuffer<char> &arena, const char *data, size_t length, size_t ascii)
{
    const size_t start = arena.size();
    arena.resize(start + length); // Latin-1 takes at most as many bytes as UTF-8
    char *out = arena.data() + start;
    std::memcpy(out, data, ascii);
    size_t written = ascii;
    for (size_t i = ascii; i < length;) {
        const auto byte = static_cast<unsigned char>(data[i]);
        // This byte is ASCII, so the run is at least 1 long and the loop moves on.
        if (byte < 0x80) {
            // The run of ASCII up to the next accented letter, copied at once.
            const size_t run = AsciiPrefix(data + i, length - i);
            std::memcpy(out + written, data + i, run);
            written += run;
            i += run;
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < length &&
                   (static_cast<unsigned char>(data[i + 1]) & 0xC0) == 0x80) {
            // Two UTF-8 bytes become one: "ç" is C3 A7, and (C3 & 03) << 6 gives C0, which joined
            // with A7 & 3F = 27 makes E7. Lead bytes C2 and C3 cover exactly 80 to FF.
            out[written++] =
                char(((byte & 0x03) << 6) | (static_cast<unsigned char>(data[i + 1]) & 0x3F));
            i += 2;
        } else {
            // Drops what was written so far, so the caller can append the original bytes at the
            // same offset.
            arena.resize(start);
            return false;
        }
    }
    // Gives up the surplus: one byte for each accented letter converted.
    arena.resize(start + written);
    return true;
}

} // namespace

StoreKind StoreKindFor(FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::Largeint:
        return StoreKind::Integer;
    case FieldType::Float:
        return StoreKind::Float;
    case FieldType::FMTBcd:
        return StoreKind::Decimal;
    case FieldType::Boolean:
        return StoreKind::Boolean;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return StoreKind::DateTime;
    case FieldType::String:
    case FieldType::Memo:
        return StoreKind::Text;
    case FieldType::Blob:
        return StoreKind::Blob;
    case FieldType::Unknown:
        return StoreKind::Any;
    }
    // Reached only by a value outside the enumeration.
    return StoreKind::Any;
}

// The side maps and the Variant vector are not pooled; they are freed as ordinary members.
RowStore::Column::~Column()
{
    BufferPool::Give(std::move(nulls));
    BufferPool::Give(std::move(ints));
    BufferPool::Give(std::move(reals));
    BufferPool::Give(std::move(scales));
    BufferPool::Give(std::move(spans));
    BufferPool::Give(std::move(arena));
}

// Columns may be added when rows already exist: those rows read as null in the new one. Buffers
// the kind does not use stay empty. The result is the column's index.
int RowStore::AddColumn(StoreKind kind)
{
    Column c;
    c.kind = kind;
    c.nulls.assign(size_t(rows_), 1);
    switch (kind) {
    case StoreKind::Integer:
    case StoreKind::Boolean:
        c.ints.assign(size_t(rows_), 0);
        break;
    case StoreKind::Float:
    case StoreKind::DateTime:
        c.reals.assign(size_t(rows_), 0.0);
        break;
    case StoreKind::Decimal:
        c.ints.assign(size_t(rows_), 0);
        c.scales.assign(size_t(rows_), 0);
        break;
    case StoreKind::Text:
    case StoreKind::Blob:
        c.spans.assign(size_t(rows_), 0);
        break;
    case StoreKind::Any:
        c.any.assign(size_t(rows_), Variant());
        break;
    }
    columns_.push_back(std::move(c));
    return int(columns_.size()) - 1;
}

// `rows` is the total expected, not an addition. Arenas are left alone, since their size depends
// on the texts; ReserveBytes handles them.
void RowStore::Reserve(int rows)
{
    for (Column &c : columns_) {
        c.nulls.reserve(size_t(rows));
        if (!c.ints.empty() || c.kind == StoreKind::Integer || c.kind == StoreKind::Boolean ||
            c.kind == StoreKind::Decimal)
            c.ints.reserve(size_t(rows));
        if (c.kind == StoreKind::Float || c.kind == StoreKind::DateTime)
            c.reals.reserve(size_t(rows));
        if (c.kind == StoreKind::Decimal)
            c.scales.reserve(size_t(rows));
        if (c.kind == StoreKind::Text || c.kind == StoreKind::Blob)
            c.spans.reserve(size_t(rows));
        if (c.kind == StoreKind::Any)
            c.any.reserve(size_t(rows));
    }
}

int RowStore::AppendRows(int count)
{
    const size_t size = size_t(rows_ + count);
    for (Column &c : columns_) {
        // The flags must be written, unlike the values: they are what keeps readers away from
        // cells not yet set.
        BufferPool::Resize(c.nulls, size, uint8_t(1));
        switch (c.kind) {
        case StoreKind::Integer:
        case StoreKind::Boolean:
            BufferPool::Grow(c.ints, size);
            break;
        case StoreKind::Float:
        case StoreKind::DateTime:
            BufferPool::Grow(c.reals, size);
            break;
        case StoreKind::Decimal:
            BufferPool::Grow(c.ints, size);
            BufferPool::Grow(c.scales, size);
            break;
        case StoreKind::Text:
        case StoreKind::Blob:
            BufferPool::Grow(c.spans, size);
            break;
        case StoreKind::Any:
            c.any.resize(size);
            break;
        }
    }
    // With 10 rows held and 5 asked for, 10 is returned and slots 10 to 14 are new.
    int first = rows_;
    rows_ += count;
    return first;
}

// Unlike AppendRows, this one writes a zero into each value buffer.
int RowStore::AppendRow()
{
    for (Column &c : columns_) {
        c.nulls.push_back(1);
        switch (c.kind) {
        case StoreKind::Integer:
        case StoreKind::Boolean:
            c.ints.push_back(0);
            break;
        case StoreKind::Float:
        case StoreKind::DateTime:
            c.reals.push_back(0.0);
            break;
        case StoreKind::Decimal:
            c.ints.push_back(0);
            c.scales.push_back(0);
            break;
        case StoreKind::Text:
        case StoreKind::Blob:
            c.spans.push_back(0);
            break;
        case StoreKind::Any:
            c.any.emplace_back();
            break;
        }
    }
    return rows_++;
}

// The columns go as well as the rows, so AddColumn has to be called again before the store is
// refilled.
void RowStore::Clear()
{
    columns_.clear();
    rows_ = 0;
}

void RowStore::SetDecimal(int slot, int column, const Decimal &value)
{
    Column &c = columns_[column];
    c.nulls[slot] = 0;
    // Compared in 128 bits, before narrowing, so that a coefficient outside the 64-bit range is
    // noticed instead of cut.
    __int128 coef = value.Coefficient();
    if (coef >= std::numeric_limits<int64_t>::min() &&
        coef <= std::numeric_limits<int64_t>::max()) {
        c.ints[slot] = int64_t(coef);
        c.scales[slot] = int8_t(value.Scale());
        // Removes a wide value this cell may have held before. The scale alone decides where
        // readers look, and the emptiness test spares a lookup per cell in columns without wide
        // values.
        if (!c.wideDecimals.empty())
            c.wideDecimals.erase(slot);
    } else {
        // The negative scale sends Get and GetDecimal to the map; the cell's entry in `ints` is
        // then meaningless.
        c.scales[slot] = -1;
        c.wideDecimals[slot] = value;
    }
}

void RowStore::ReserveBytes(int column, size_t bytes)
{
    Column &c = columns_[size_t(column)];
    const size_t needed = c.arena.size() + bytes;
    if (needed > c.arena.capacity()) {
        // At least doubling keeps repeated calls from copying the arena each time: with 100 bytes
        // used of 128 and 50 more wanted, 256 are requested, not 150.
        PlainBuffer<char> larger = BufferPool::Take<char>(std::max(needed, c.arena.capacity() * 2));
        larger.insert(larger.end(), c.arena.begin(), c.arena.end());
        BufferPool::Give(std::move(c.arena));
        // Spans hold offsets, not pointers, so they stay valid after the move; a pointer into the
        // old arena does not.
        c.arena = std::move(larger);
    }
}

// Setting a cell again appends anew and repoints its span; the earlier bytes remain in the arena
// unused. An empty text is stored with length 0 and is not null.
void RowStore::SetBytes(int slot, int column, const char *data, size_t length)
{
    Column &c = columns_[column];
    c.nulls[slot] = 0;
    if (length > MaxInlineLength) {
        c.spans[slot] = LongMarker;
        c.longBytes[slot] = QByteArray(data, qsizetype(length));
        return;
    }
    if (!c.longBytes.empty())
        c.longBytes.erase(slot);
    // Taken before anything is appended, as it is where this value will start.
    uint64_t offset = c.arena.size();
    if (c.kind == StoreKind::Text) {
        const size_t ascii = AsciiPrefix(data, length);
        if (ascii == length) {
            c.arena.insert(c.arena.end(), data, data + length);
            c.spans[slot] = offset << LengthBits | AsciiFlag | length;
            return;
        }
        if (AppendLatin1(c.arena, data, length, ascii)) {
            // The length is measured from the arena because conversion shortens the text: "ação"
            // arrives as 6 bytes and is stored as 4.
            c.spans[slot] = offset << LengthBits | AsciiFlag | (c.arena.size() - offset);
            return;
        }
    }
    // Blobs, and texts that Latin-1 cannot hold, are kept byte for byte without the flag, so a
    // text is read back as UTF-8.
    c.arena.insert(c.arena.end(), data, data + length);
    c.spans[slot] = offset << LengthBits | length;
}

// The caller must have ruled out null first: a null cell's span or scale may never have been
// written.
Variant RowStore::GetOther(const Column &c, int slot)
{
    switch (c.kind) {
    case StoreKind::Decimal:
        return Variant(c.wideDecimals.at(slot));
    case StoreKind::Text:
    case StoreKind::Blob: {
        uint64_t span = c.spans[size_t(slot)];
        if (span == LongMarker) {
            const QByteArray &bytes = c.longBytes.at(slot);
            return c.kind == StoreKind::Blob ? Variant::Blob(bytes)
                                             : Variant(QString::fromUtf8(bytes));
        }
        const char *data = c.arena.data() + (span >> LengthBits);
        // The mask leaves the low 23 bits, removing both the flag and the offset.
        const qsizetype length = qsizetype(span & MaxInlineLength);
        if (c.kind == StoreKind::Blob)
            return Variant::Blob(QByteArray(data, length));
        if (span & AsciiFlag)
            return Variant(QString::fromLatin1(data, length));
        return Variant(QString::fromUtf8(data, length));
    }
    case StoreKind::Any:
        return c.any[size_t(slot)];
    default:
        return Variant();
    }
}

void RowStore::Set(int slot, int column, const Variant &value)
{
    Column &c = columns_[column];
    if (c.kind == StoreKind::Any) {
        // A column of any kind keeps the Variant itself, and its flag is set to match so that
        // IsNull works alike for all columns.
        c.any[slot] = value;
        c.nulls[slot] = value.IsNull() ? 1 : 0;
        return;
    }
    if (value.IsNull()) {
        // The old value stays in its buffer, hidden by the flag.
        c.nulls[slot] = 1;
        return;
    }
    // Each branch ends in a setter that also clears the null flag.
    switch (c.kind) {
    case StoreKind::Integer:
        SetInteger(slot, column, value.AsInteger());
        break;
    case StoreKind::Boolean:
        SetInteger(slot, column, value.AsBoolean() ? 1 : 0);
        break;
    case StoreKind::Float:
        SetFloat(slot, column, value.AsFloat());
        break;
    case StoreKind::DateTime:
        SetFloat(slot, column, value.AsDateTime().Value());
        break;
    case StoreKind::Decimal:
        SetDecimal(slot, column, value.AsDecimal());
        break;
    case StoreKind::Text: {
        QByteArray bytes = value.AsString().toUtf8();
        SetBytes(slot, column, bytes.constData(), size_t(bytes.size()));
        break;
    }
    case StoreKind::Blob: {
        QByteArray bytes = value.AsBlob();
        SetBytes(slot, column, bytes.constData(), size_t(bytes.size()));
        break;
    }
    case StoreKind::Any:
        break;
    }
}

// An estimate: buffers count by capacity, used or not, while the heap data owned by Variants and
// the Column objects themselves are left out.
size_t RowStore::MemoryUsage() const
{
    size_t total = 0;
    for (const Column &c : columns_) {
        total += c.nulls.capacity() + c.ints.capacity() * sizeof(int64_t) +
                 c.reals.capacity() * sizeof(double) + c.scales.capacity() +
                 c.spans.capacity() * sizeof(uint64_t) + c.arena.capacity() +
                 c.any.capacity() * sizeof(Variant);
        for (const auto &[slot, bytes] : c.longBytes)
            total += size_t(bytes.size());
        total += c.wideDecimals.size() * (sizeof(Decimal) + 32);
    }
    return total;
}

} // namespace vex::platform
