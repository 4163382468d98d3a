#pragma once
// Turns a libpq result (text or binary) into typed values: column descriptions for the fields,
// and rows read straight into a RowStore.
#include "platform/db/field_type.h"
#include "platform/db/pg_session.h"
#include "platform/db/row_store.h"

#include <QString>

#include <vector>

namespace vex::platform {

struct ResultColumn {
    QString name; // upper case
    FieldType type = FieldType::Unknown;
    Oid oid = 0;
    int size = 0, precision = 0, scale = 0;
    Oid table = 0;       // the table the column comes from, 0 for an expression
    int tableColumn = 0; // its attribute number there
};

std::vector<ResultColumn> ReadColumns(PgSession &session, const PGresult *result);
// Appends the result's rows to the store; storeColumns[i] is the store column of result column i.
void ReadRows(const std::vector<ResultColumn> &columns, const PGresult *result, bool binary,
              const std::vector<int> &storeColumns, RowStore &store);
// One cell as a value of its column's type.
Variant ReadCell(const ResultColumn &column, const PGresult *result, int row, int col, bool binary);

// Cells of a result read one by one into any row and column of a store (a column's decoder is
// chosen once).
class CellReader {
public:
    CellReader(const std::vector<ResultColumn> &columns, const PGresult *result);
    // Cells (row, cols[i]) into the store's (slot, storeColumns[i]), which hold null before.
    void StoreRow(int row, const std::vector<int> &cols, RowStore &store, int slot,
                  const int *storeColumns) const;
    Variant Value(int row, int col) const;

private:
    const std::vector<ResultColumn> &columns_;
    const PGresult *result_;
    bool binary_;
    std::vector<uint8_t> decoders_;
};

} // namespace vex::platform
