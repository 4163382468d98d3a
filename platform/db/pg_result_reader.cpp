/*
 * Decodes PostgreSQL results, in text or binary form, into the cells of a RowStore or into single
 * Variants. ReadColumns describes the columns first; its oids and field types then choose how
 * values are read: a decoder per column for binary results, the field type for text ones. ReadRows
 * loads a whole result, CellReader picks cells out of one, and ReadCell reads a single value
 * through a scratch store, all sharing StoreBinary and StoreText. Nulls are recognised before
 * decoding, and a value that a decoder refuses ends the read with a ConvertError.
 */
#include "platform/db/pg_result_reader.h"

#include "platform/db/errors.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace vex::platform {

namespace {

// The server sends binary numbers with the high byte first. The casts to uint8_t matter where char
// is signed: a byte of 0xFF would otherwise widen to -1 and spoil the bits above it.
uint16_t Be16(const char *p)
{
    return uint16_t((uint8_t(p[0]) << 8) | uint8_t(p[1]));
}

uint32_t Be32(const char *p)
{
    return (uint32_t(uint8_t(p[0])) << 24) | (uint32_t(uint8_t(p[1])) << 16) |
           (uint32_t(uint8_t(p[2])) << 8) | uint32_t(uint8_t(p[3]));
}

uint64_t Be64(const char *p)
{
    return (uint64_t(Be32(p)) << 32) | Be32(p + 4);
}

[[noreturn]] void Unreadable(const ResultColumn &column, const char *data, int length)
{
    throw ConvertError(QStringLiteral("The value '%1' of column %2 cannot be read")
                           .arg(QString::fromUtf8(data, length), column.name));
}

// 24 * 60 * 60 seconds of 1,000,000 microseconds.
constexpr int64_t UsPerDay = 86400000000LL;
constexpr int64_t PgEpochDay = 36526; // 2000-01-01 as a day number

// Powers of ten that fit 64 bits, for numerics of up to 16 digits.
constexpr uint64_t Pow10[] = {1ULL,
                              10ULL,
                              100ULL,
                              1000ULL,
                              10000ULL,
                              100000ULL,
                              1000000ULL,
                              10000000ULL,
                              100000000ULL,
                              1000000000ULL,
                              10000000000ULL,
                              100000000000ULL,
                              1000000000000ULL,
                              10000000000000ULL,
                              100000000000000ULL,
                              1000000000000000ULL,
                              10000000000000000ULL};

// A numeric of up to 16 digits as its coefficient and scale, in 64-bit arithmetic (much cheaper
// than DecodeNumeric's 128-bit division); false for any other value, which DecodeNumeric reads.
inline bool DecodeSmallNumeric(const char *p, int length, int64_t &coefficient, int &scale)
{
    // The four 16-bit header fields take 8 bytes; the digit groups follow from offset 8.
    if (length < 8)
        return false;
    const int ndigits = int16_t(Be16(p));
    const int weight = int16_t(Be16(p + 2));
    const uint16_t sign = Be16(p + 4);
    const int dscale = Be16(p + 6);
    // The power of ten between the groups read as one integer and the coefficient at the display
    // scale. 123.45 comes as groups 123 and 4500, weight 0 and dscale 2: shift = 4 * (0 - 1) + 2 =
    // -2, so 1234500 / 100 gives 12345 with scale 2.
    const int shift = 4 * (weight - (ndigits - 1)) + dscale;
    // Four groups stay below 10^16 and a shift of at most 2 keeps the result below 10^18, inside
    // int64_t; -16 is the last index Pow10 has. Signs other than plus and minus, such as NaN, are
    // left to DecodeNumeric. So is zero: it has no groups, so its shift is at least 4.
    if ((sign != 0x0000 && sign != 0x4000) || ndigits > 4 || length < 8 + 2 * ndigits ||
        shift < -16 || shift > 2 || dscale > Decimal::MaxScale)
        return false;
    uint64_t v = 0;
    for (int i = 0; i < ndigits; ++i)
        v = v * 10000 + Be16(p + 8 + 2 * i);
    // The last group's padding zeros beyond the display scale (one to three digits) are dropped
    // by a division by a constant, which compiles to a multiplication.
    switch (shift) {
    case -1:
        v /= 10;
        break;
    case -2:
        v /= 100;
        break;
    case -3:
        v /= 1000;
        break;
    // Covers a shift of zero, upward shifts and divisions by 10^4 or more. 12.0 comes as the
    // single group 12 with dscale 1, so shift is 1 and the coefficient becomes 120.
    default:
        v = shift >= 0 ? v * Pow10[shift] : v / Pow10[-shift];
        break;
    }
    coefficient = sign == 0x4000 ? -int64_t(v) : int64_t(v);
    scale = dscale;
    return true;
}

// numeric's binary form: digit count, weight, sign, display scale, base-10000 digits.
Decimal DecodeNumeric(const ResultColumn &column, const char *p, int length)
{
    if (length < 8)
        Unreadable(column, p, length);
    int ndigits = int16_t(Be16(p));
    int weight = int16_t(Be16(p + 2));
    uint16_t sign = Be16(p + 4);
    int dscale = Be16(p + 6);
    // Checked before the digits are used: NaN and the infinities carry other sign codes and have
    // no Decimal form.
    if (sign != 0x0000 && sign != 0x4000)
        throw ConvertError(
            QStringLiteral("Column %1 holds a value that is not a number").arg(column.name));
    if (length < 8 + 2 * ndigits)
        Unreadable(column, p, length);
    int64_t small;
    int smallScale;
    if (DecodeSmallNumeric(p, length, small, smallScale))
        return Decimal::FromParts(small, smallScale);
    __int128 coef = 0;
    // 2^100 is about 1.27 * 10^30. A coefficient not above it can take one more group (times 10^4)
    // and stay far below the limit of a signed 128-bit integer, about 1.7 * 10^38.
    constexpr __int128 Guard = __int128(1) << 100;
    bool wide = false;
    for (int i = 0; i < ndigits; ++i) {
        if (coef > Guard) {
            // Groups remain unread, so `coef` is only a prefix of the number and must not be used
            // below.
            wide = true;
            break;
        }
        coef = coef * 10000 + Be16(p + 8 + 2 * i);
    }
    int shift = 4 * (weight - (ndigits - 1)) + dscale; // value = coef * 10^shift / 10^dscale
    if (!wide) {
        // May stop at the guard with shift still positive; the test for shift == 0 then sends the
        // value to the text form.
        while (shift > 0 && coef < Guard) {
            coef *= 10;
            --shift;
        }
        while (shift < 0) {
            coef /= 10; // digits beyond the display scale are zero
            ++shift;
        }
        if (shift == 0 && dscale <= Decimal::MaxScale) {
            // A coefficient that FromParts refuses is not an error yet: the text form below gets
            // its turn.
            try {
                return Decimal::FromParts(sign == 0x4000 ? -coef : coef, dscale);
            } catch (const ConvertError &) {
            }
        }
    }
    // Beyond 38 digits: go through the text form, which rounds away excess fractional digits.
    std::string text = sign == 0x4000 ? "-" : "";
    for (int i = 0; i < ndigits; ++i) {
        char group[8];
        // Only the first group goes without leading zeros. Groups 123 and 4500 give "1234500"; a
        // later group of 7 must give "0007" or the digits would move.
        std::snprintf(group, sizeof group, i == 0 ? "%d" : "%04d", Be16(p + 8 + 2 * i));
        text += group;
    }
    // How many of the written digits lie after the decimal point, four for each fractional group.
    // Zero or a negative number means whole groups of zeros were left off the end.
    int fracDigits = -4 * (weight - (ndigits - 1));
    if (fracDigits > 0) {
        // Puts zeros in front, after any minus sign, until one digit stands before the point.
        // 0.0005 is the single group 5 with weight -1: fracDigits is 4, "5" grows to "00005", and
        // the point makes it "0.0005".
        while (int(text.size()) - (sign == 0x4000) <= fracDigits)
            text.insert(sign == 0x4000 ? 1 : 0, 1, '0');
        text.insert(text.size() - size_t(fracDigits), 1, '.');
    } else {
        // The group 5 with weight 1 has fracDigits -4 and becomes "50000".
        text.append(size_t(-fracDigits), '0');
    }
    auto d = Decimal::TryParse(text.data(), int(text.size()));
    if (!d)
        Unreadable(column, p, length);
    // The last group may carry padding beyond the display scale, which is cut off here; a shorter
    // scale stays as parsed.
    return d->Scale() > dscale ? d->Round(dscale) : *d;
}

// How the binary form of a column is read. CellReader keeps these values as uint8_t and casts them
// back.
enum class Decoder : uint8_t {
    Bool,
    Int2,
    Int4,
    Oid,
    Int8,
    Float4,
    Float8,
    Numeric,
    Date,
    Time,
    Timestamp,
    Bytes
};

// Goes by oid for the built-in types. The oid of oracle.date is not a constant, so that type is
// recognised by the field type ReadColumns gave it.
Decoder BinaryDecoder(const ResultColumn &c)
{
    switch (c.oid) {
    case pgtype::Bool:
        return Decoder::Bool;
    case pgtype::Int2:
        return Decoder::Int2;
    case pgtype::Int4:
        return Decoder::Int4;
    case pgtype::OidType:
        return Decoder::Oid;
    case pgtype::Int8:
        return Decoder::Int8;
    case pgtype::Float4:
        return Decoder::Float4;
    case pgtype::Float8:
        return Decoder::Float8;
    case pgtype::Numeric:
        return Decoder::Numeric;
    case pgtype::Date:
        return Decoder::Date;
    case pgtype::Time:
        return Decoder::Time;
    default:
        break;
    }
    // timestamp and oracle.date share the binary form; the rest are texts and bytes.
    return c.type == FieldType::DateTime ? Decoder::Timestamp : Decoder::Bytes;
}

// Inline: called for every value of a result.
[[gnu::always_inline]] inline void StoreBinary(const ResultColumn &c, Decoder decoder,
                                               const char *p, int len, int slot, int col,
                                               RowStore &s)
{
    switch (decoder) {
    case Decoder::Bool:
        s.SetInteger(slot, col, p[0] != 0);
        return;
    case Decoder::Int2:
        // The signed cast comes before widening, so that 0xFFFF is stored as -1 and not as 65535.
        s.SetInteger(slot, col, int16_t(Be16(p)));
        return;
    case Decoder::Int4:
        s.SetInteger(slot, col, int32_t(Be32(p)));
        return;
    case Decoder::Oid:
        // An oid is unsigned and is not cast: one above 2^31 stays positive.
        s.SetInteger(slot, col, Be32(p));
        return;
    case Decoder::Int8:
        s.SetInteger(slot, col, int64_t(Be64(p)));
        return;
    case Decoder::Float4: {
        uint32_t bits = Be32(p);
        float f;
        // Copies the bits into a float; converting the integer would give its numeric value
        // instead.
        std::memcpy(&f, &bits, 4);
        s.SetFloat(slot, col, f);
        return;
    }
    case Decoder::Float8: {
        uint64_t bits = Be64(p);
        double f;
        std::memcpy(&f, &bits, 8);
        s.SetFloat(slot, col, f);
        return;
    }
    case Decoder::Numeric: {
        int64_t coefficient;
        int scale;
        // The small form avoids building a Decimal for most everyday amounts; DecodeNumeric takes
        // what it declines.
        if (DecodeSmallNumeric(p, len, coefficient, scale))
            s.SetDecimalParts(slot, col, coefficient, scale);
        else
            s.SetDecimal(slot, col, DecodeNumeric(c, p, len));
        return;
    }
    case Decoder::Date: {
        int32_t days = int32_t(Be32(p));
        // PostgreSQL sends infinity and -infinity as the extreme integers, which as day counts
        // would pass for absurd dates.
        if (days == INT32_MAX || days == INT32_MIN)
            throw ConvertError(QStringLiteral("Column %1 holds an infinite date").arg(c.name));
        // Days count from 2000-01-01, so 2000-01-02 arrives as 1 and is stored as 36527.
        // PgEpochDay is 64 bits wide, so the sum cannot overflow.
        s.SetFloat(slot, col, double(days + PgEpochDay));
        return;
    }
    case Decoder::Time:
        // Microseconds since midnight become a fraction of a day: noon, 43200000000, is stored as
        // 0.5.
        s.SetFloat(slot, col, double(int64_t(Be64(p))) / double(UsPerDay));
        return;
    case Decoder::Timestamp: {
        int64_t us = int64_t(Be64(p));
        if (us == INT64_MAX || us == INT64_MIN)
            throw ConvertError(QStringLiteral("Column %1 holds an infinite date").arg(c.name));
        s.SetFloat(slot, col, DateTime::FromPgMicroseconds(us).Value());
        return;
    }
    case Decoder::Bytes:
        s.SetBytes(slot, col, p, size_t(len));
        return;
    }
}

double TimeFromText(const ResultColumn &c, const char *p, int len)
{
    // The time is parsed behind a borrowed date, whose 11 characters include the space; TimePart
    // then drops the day.
    auto d = DateTime::TryFromServerText(("2000-01-01 " + std::string(p, size_t(len))).c_str(),
                                         len + 11);
    if (!d)
        Unreadable(c, p, len);
    return d->TimePart().Value();
}

// Goes by the field type, not the oid, so types without a case of their own are stored as the
// bytes the server wrote.
void StoreText(const ResultColumn &c, const char *p, int len, int slot, int col, RowStore &s)
{
    switch (c.type) {
    case FieldType::Boolean:
        s.SetInteger(slot, col, p[0] == 't');
        return;
    case FieldType::Integer:
    case FieldType::Largeint: {
        int64_t v = 0;
        auto [end, ec] = std::from_chars(p, p + len, v);
        // Requires the whole text to be consumed: "12x" parses as 12 but leaves `end` short of the
        // end, and is refused.
        if (ec != std::errc() || end != p + len)
            Unreadable(c, p, len);
        s.SetInteger(slot, col, v);
        return;
    }
    case FieldType::Float:
        // strtod gets no length; it relies on the zero byte libpq puts after each value.
        s.SetFloat(slot, col, std::strtod(p, nullptr));
        return;
    case FieldType::FMTBcd: {
        auto d = Decimal::TryParse(p, len);
        if (!d)
            throw ConvertError(
                QStringLiteral("Column %1 holds a value that is not a number").arg(c.name));
        s.SetDecimal(slot, col, *d);
        return;
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        auto d = DateTime::TryFromServerText(p, len);
        if (!d)
            Unreadable(c, p, len);
        s.SetFloat(slot, col, d->Value());
        return;
    }
    case FieldType::Time:
        s.SetFloat(slot, col, TimeFromText(c, p, len));
        return;
    case FieldType::Blob: {
        size_t n = 0;
        // libpq allocates the unescaped buffer, so it is released with PQfreemem and not with free
        // or delete.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(p), &n);
        if (!bytes)
            Unreadable(c, p, len);
        s.SetBytes(slot, col, reinterpret_cast<const char *>(bytes), n);
        PQfreemem(bytes);
        return;
    }
    default:
        s.SetBytes(slot, col, p, size_t(len));
        return;
    }
}

} // namespace

std::vector<ResultColumn> ReadColumns(PgSession &session, const PGresult *result)
{
    std::vector<ResultColumn> columns;
    const int n = PQnfields(result);
    columns.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        ResultColumn c;
        c.name = QString::fromUtf8(PQfname(result, i)).toUpper();
        c.oid = PQftype(result, i);
        c.type = session.FieldTypeOf(c.oid);
        int mod = PQfmod(result, i);
        // The type modifier is offset by 4, and a smaller one means that no limit was declared.
        // numeric(10,2) has 655366: less 4 that is 655362, whose high half is 10 and low half 2. A
        // varchar(30) has 34, which gives size 30.
        if (c.oid == pgtype::Numeric && mod >= 4) {
            c.precision = ((mod - 4) >> 16) & 0xffff;
            c.scale = (mod - 4) & 0xffff;
        } else if (c.type == FieldType::String && mod >= 4) {
            c.size = mod - 4;
        }
        c.table = PQftable(result, i);
        c.tableColumn = PQftablecol(result, i);
        columns.push_back(c);
    }
    return columns;
}

namespace {

// The bytes a text column's values take, measured on every row of a small result and on evenly
// spread rows of a large one (a walk of every row would bring the whole result through the cache
// once more before it is read).
size_t EstimatedBytes(const PGresult *result, int rows, int col)
{
    constexpr int Measured = 1024;
    // Up to 4096 rows are measured in full. For 10000 rows the step is 9, so 1112 rows are read.
    const int step = rows <= 4 * Measured ? 1 : rows / Measured;
    size_t bytes = 0;
    int seen = 0;
    for (int r = 0; r < rows; r += step, ++seen)
        bytes += size_t(PQgetlength(result, r, col));
    if (step == 1)
        return bytes;
    // The average length times the row count, with an eighth to spare. An average of 20 bytes over
    // 10000 rows reserves 20 * 10000 * 1.125 + 64 = 225064 bytes. An estimate that falls short
    // costs ReadRows another reservation, not data.
    return size_t(double(bytes) / seen * rows * 1.125) + 64;
}

} // namespace

void ReadRows(const std::vector<ResultColumn> &columns, const PGresult *result, bool binary,
              const std::vector<int> &storeColumns, RowStore &store)
{
    const int rows = PQntuples(result);
    const int cols = int(columns.size());
    // The new rows are consecutive from `first`, so result row r belongs in slot first + r.
    const int first = store.AppendRows(rows);
    struct Cell {
        Decoder decoder;
        // How the value's length is found: 0 not needed (fixed-size binary), 1 asked, 2 asked
        // and kept in the column's text arena.
        uint8_t lengthFrom;
        int storeColumn;
        size_t bytes; // text bytes stored so far
    };
    std::vector<Cell> cells;
    cells.reserve(size_t(cols));
    for (int c = 0; c < cols; ++c) {
        const ResultColumn &column = columns[size_t(c)];
        const Decoder decoder = BinaryDecoder(column);
        const int storeColumn = storeColumns[size_t(c)];
        const StoreKind kind = store.Kind(storeColumn);
        const bool text = kind == StoreKind::Text || kind == StoreKind::Blob;
        // Text and blob columns need their lengths in both formats, for the room check below.
        // Among the others, only text results and the variable-length binary forms ask for one.
        const uint8_t lengthFrom =
            text ? 2 : uint8_t(!binary || decoder == Decoder::Numeric || decoder == Decoder::Bytes);
        cells.push_back({decoder, lengthFrom, storeColumn, 0});
        // Texts are copied into one arena per column, sized up front so that each is copied
        // once; a column whose texts outgrow the estimate gets room for its remaining rows.
        if (text && rows > 0)
            store.ReserveBytes(storeColumn, EstimatedBytes(result, rows, c));
    }
    // The result is walked row by row, as it lies in memory: a walk down each column would miss
    // the cache on every row.
    for (int r = 0; r < rows; ++r) {
        const int slot = first + r;
        for (int c = 0; c < cols; ++c) {
            Cell &cell = cells[size_t(c)];
            // A null reads as an empty value: only an empty one needs asking whether it is null.
            int len = 0;
            if (cell.lengthFrom == 0) {
                if (PQgetisnull(result, r, c))
                    continue; // new rows are all null
            } else {
                len = PQgetlength(result, r, c);
                if (len == 0 && PQgetisnull(result, r, c))
                    continue;
                if (cell.lengthFrom == 2) {
                    // Makes room for this value plus the average so far over the rows left. With
                    // 50000 bytes stored at r = 999 of 2000 rows, a value of 80 reserves 80 + 50 *
                    // 1001 * 1.125, or 56386 bytes. On the first row the average is 0 and r + 1
                    // avoids a division by zero.
                    if (!store.HasRoom(cell.storeColumn, size_t(len)))
                        store.ReserveBytes(cell.storeColumn,
                                           size_t(len) + size_t(double(cell.bytes) / (r + 1) *
                                                                (rows - r) * 1.125));
                    cell.bytes += size_t(len);
                }
            }
            const char *p = PQgetvalue(result, r, c);
            if (binary)
                StoreBinary(columns[size_t(c)], cell.decoder, p, len, slot, cell.storeColumn,
                            store);
            else
                StoreText(columns[size_t(c)], p, len, slot, cell.storeColumn, store);
        }
    }
}

// Keeps a reference to `columns` and the bare result pointer, so both must outlive the reader. The
// format is asked of the result itself, not passed in as for ReadRows.
CellReader::CellReader(const std::vector<ResultColumn> &columns, const PGresult *result)
    : columns_(columns), result_(result), binary_(PQbinaryTuples(result) != 0)
{
    for (const ResultColumn &c : columns)
        decoders_.push_back(uint8_t(BinaryDecoder(c)));
}

// `storeColumns` is indexed by position in `cols`, not by result column. Nulls are skipped without
// writing, so a slot used before would keep its old value.
void CellReader::StoreRow(int row, const std::vector<int> &cols, RowStore &store, int slot,
                          const int *storeColumns) const
{
    for (size_t i = 0; i < cols.size(); ++i) {
        const int col = cols[i];
        // Only an empty value needs asking whether it is null.
        const int len = PQgetlength(result_, row, col);
        if (len == 0 && PQgetisnull(result_, row, col))
            continue;
        const char *p = PQgetvalue(result_, row, col);
        if (binary_)
            StoreBinary(columns_[size_t(col)], Decoder(decoders_[size_t(col)]), p, len, slot,
                        storeColumns[i], store);
        else
            StoreText(columns_[size_t(col)], p, len, slot, storeColumns[i], store);
    }
}

Variant CellReader::Value(int row, int col) const
{
    if (PQgetisnull(result_, row, col))
        return Variant();
    // Numbers and texts directly, the rest through a store cell of its kind.
    const char *p = PQgetvalue(result_, row, col);
    const int len = PQgetlength(result_, row, col);
    const ResultColumn &c = columns_[size_t(col)];
    if (binary_) {
        switch (Decoder(decoders_[size_t(col)])) {
        case Decoder::Numeric:
            return Variant(DecodeNumeric(c, p, len));
        case Decoder::Int2:
            return Variant(static_cast<long long>(int16_t(Be16(p))));
        case Decoder::Int4:
            return Variant(static_cast<long long>(int32_t(Be32(p))));
        case Decoder::Int8:
            return Variant(static_cast<long long>(Be64(p)));
        default:
            break;
        }
    }
    // The remaining types, and text results as a whole, take the slower path that builds a store
    // for the one cell.
    return ReadCell(c, result_, row, col, binary_);
}

// Goes through a one-row store so that a single value is decoded by the same rules as a loaded
// row. The cost of that store makes it a poor fit for reading many cells.
Variant ReadCell(const ResultColumn &column, const PGresult *result, int row, int col, bool binary)
{
    if (PQgetisnull(result, row, col))
        return Variant();
    RowStore scratch;
    int storeColumn = scratch.AddColumn(StoreKindFor(column.type));
    int slot = scratch.AppendRow();
    const char *p = PQgetvalue(result, row, col);
    int len = PQgetlength(result, row, col);
    if (binary)
        StoreBinary(column, BinaryDecoder(column), p, len, slot, storeColumn, scratch);
    else
        StoreText(column, p, len, slot, storeColumn, scratch);
    return scratch.Get(slot, storeColumn);
}

} // namespace vex::platform
