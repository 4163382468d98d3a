#pragma once
// What a dataset keeps besides its public state: the stored rows, their order, the change log,
// the record being edited and the values of calculated fields.
#include "platform/db/dataset.h"
#include "platform/db/filter_expression.h"
#include "platform/db/row_store.h"
#include "platform/db/string_hash.h"

#include <QHash>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vex::platform {

struct Dataset::Private {
    RowStore store;
    std::vector<std::unique_ptr<Field>> owned;  // every field, in fieldList_ order
    std::unordered_set<const Field *> declared; // fields declared by code before opening
    std::vector<Field *> newFields;             // created by the last DefineColumns
    // The fields by case-folded name, the first of each name (FindField without a scan).
    std::unordered_map<QString, Field *, StringHash> byName;
    // The same fields by their names as written: most look-ups spell a name as it was declared,
    // and find it here without folding it.
    std::unordered_map<QString, Field *, StringHash> byWrittenName;

    std::vector<int> order;   // every stored row in dataset order, deleted ones included
    std::vector<int> visible; // rows shown: not deleted, accepted by the filter

    struct SlotInfo {
        UpdateStatus status = usUnmodified;
        bool logged = false;       // in the change log
        bool failed = false;       // its last apply failed
        bool applied = false;      // written by an apply since it last changed
        bool insertedHere = false; // posted as a new row since the dataset opened
        unsigned calcStamp = 0;
    };
    std::vector<SlotInfo> info;
    // The transaction each applied row was written in (read only while its `applied` is set).
    std::unordered_map<int, std::shared_ptr<TransactionToken>> appliedIn;
    std::unordered_map<int, std::vector<Variant>> originals; // by store column
    std::vector<int> log;                                    // slots in order of first change

    // The record being edited or inserted: one value per field (fieldList_ order).
    std::vector<Variant> buffer;
    std::vector<bool> written;
    int editSlot = -1;

    // Calculated and lookup fields: values per stored row, valid while the stamp matches.
    std::vector<std::vector<Variant>> calc;
    unsigned calcGeneration = 1;
    int calcCount = 0;

    // The record that field reads address while computing calculated fields or filtering.
    bool inContext = false;
    int contextSlot = -1;
    bool contextBuffer = false;
    std::vector<Variant> *calcTarget = nullptr;

    std::shared_ptr<const FilterExpression> filter;
    unsigned long long openGeneration = 0;
};

} // namespace vex::platform
