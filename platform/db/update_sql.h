#pragma once
// The insert, modify and delete statements that write a cached row. ":X" is the row's value of
// X, ":OLD_X" its value as the database holds it. An empty statement writes nothing for that kind.
// A modify or delete must affect exactly one row.
#include "platform/db/dataset.h"
#include "platform/db/string_list.h"

#include <QObject>

namespace vex::platform {

class UpdateSQL : public QObject {
    Q_OBJECT
public:
    explicit UpdateSQL(QObject *parent = nullptr);

    StringList InsertSQL;
    StringList ModifySQL;
    StringList DeleteSQL;
    StringList &SQL(UpdateKind kind);
    const StringList &SQL(UpdateKind kind) const;

    // The dataset whose rows it writes (set by Query::SetUpdateObject).
    Dataset *DataSet() const { return dataset_; }
    void SetDataSet(Dataset *dataset) { dataset_ = dataset; }

    // Writes the current record of the dataset with the statement of that kind, as an apply would.
    void Apply(UpdateKind kind);

private:
    Dataset *dataset_ = nullptr;
};

} // namespace vex::platform
