#pragma once
// A query whose rows also carry one group of columns per slot, read narrow. SQL reads one row per
// key; SlotSQL reads one row per key and slot: the key fields, the slot number and the slot's
// values. Each of those values goes into its column of that slot ("VALOR_3" holds VALOR of
// slot 3) in every row of SQL with the same key, so the server never builds the wide rows and
// the cost follows the values read. A slot without a row reads null in its columns; the columns
// of the slots follow those of SQL, slot by slot. The parameters are those of both statements.
#include "platform/db/query.h"

#include <cstdint>
#include <vector>

namespace vex::platform {

class PivotQuery : public Query {
    Q_OBJECT
public:
    explicit PivotQuery(QObject *parent = nullptr);

    StringList SlotSQL;
    // The key fields (';'-separated), read by both statements, and SlotSQL's slot number.
    QString SlotKeyFields;
    QString SlotField;
    // The slots 1 up to SlotCount have columns; with 0, SlotSQL is not run and its parameters
    // are not the query's. Changing it closes the query.
    int SlotCount() const { return slotCount_; }
    void SetSlotCount(int count);

protected:
    std::vector<QString> ParameterNames() const override;
    void ReadResult(PgSession &session, const PGresult *result,
                    const std::vector<ResultColumn> &columns) override;
    // Runs once the slots' values are in, before the dataset opens: values the query derives
    // from them. Nothing by default.
    virtual void SlotsRead() {}
    // For a row (its stored slot): the number of SlotSQL's rows with its key, whatever their
    // slot number, and whether slot n had one.
    int SlotRows(int row) const { return slotRows_[size_t(row)]; }
    bool SlotRead(int row, int n) const
    {
        return slotRead_[size_t(row) * size_t(slotCount_) + size_t(n - 1)] != 0;
    }

private:
    int slotCount_ = 0;
    std::vector<int> slotRows_;
    std::vector<uint8_t> slotRead_;
};

} // namespace vex::platform
