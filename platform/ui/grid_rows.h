#pragma once
// The rows a data grid shows, in the order it shows them: the dataset rows that pass the grid's
// filter, sorted, under group header rows when the grid is grouped, with the rows of a collapsed
// group left out. The dataset is never reordered: the grid reads it through this mapping (view
// row to dataset row and back). Without a sort, a filter or groups the mapping is the identity
// and holds no vectors, so a grid of many rows costs nothing more.
#include "platform/db/variant.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <QString>
#include <Qt>

#include <vector>

namespace vex::platform {

// Orders two field values: Null first, numbers as numbers, dates as dates, texts by the
// collator; values of different kinds by their texts. Negative, zero or positive.
int CompareGridValues(const Variant &a, const Variant &b, const QCollator &collator);

class GridRows {
public:
    // One level of grouping: each dataset row's value (which orders the groups) and text (which
    // names them), and the caption the header rows give the level.
    struct Level {
        QString caption;
        std::vector<Variant> values;
        std::vector<QString> texts;
        Qt::SortOrder order = Qt::AscendingOrder;
    };
    // The sort within the groups (or of the whole grid): each dataset row's value.
    struct SortKey {
        std::vector<Variant> values;
        Qt::SortOrder order = Qt::AscendingOrder;
    };
    // A group header row: "Caption: text (rows)".
    struct Header {
        int level = 0;
        QString path; // the group's texts from the first level down, which names it
        QString text;
        int count = 0;
        bool expanded = false;
        bool operator==(const Header &) const = default;
    };

    // The identity over `count` dataset rows.
    void SetIdentity(int count);
    // `rows` (the dataset rows passing the filter, of `count` in all) ordered by the levels and
    // then the sort key, stably, texts in the order of `locale`, and headed per group; the
    // groups whose path is in `expanded` show their rows.
    void Build(int count, std::vector<int> rows, const std::vector<Level> &levels,
               const SortKey *sort, const QLocale &locale, const QSet<QString> &expanded);
    // Shows or hides the groups' rows again, for another set of expanded paths.
    void Show(const QSet<QString> &expanded);

    bool Identity() const { return identity_; }
    int DatasetCount() const { return count_; }
    int ViewCount() const { return identity_ ? count_ : int(shown_.size()); }
    // The dataset row shown at a view row; -1 for a header row or outside.
    int DatasetRow(int viewRow) const;
    // The view row of a dataset row; -1 when the filter or a collapsed group hides it.
    int ViewRow(int datasetRow) const;
    // The header shown at a view row, or nullptr.
    const Header *HeaderAt(int viewRow) const;
    // The view rows that are headers, top to bottom.
    const std::vector<int> &HeaderRows() const { return headerRows_; }
    // The paths of every group.
    QSet<QString> Paths() const;
    // The dataset rows passing the filter, in the grid's order, collapsed groups included.
    int PassingCount() const { return identity_ ? count_ : int(order_.size()); }
    int PassingRow(int index) const { return identity_ ? index : order_[size_t(index)]; }

    bool operator==(const GridRows &) const = default;

private:
    // An item of the whole tree: a dataset row, or (row -1) the header `header`.
    struct Item {
        int row = -1;
        int header = -1;
        bool operator==(const Item &) const = default;
    };

    bool identity_ = true;
    int count_ = 0;
    std::vector<int> order_;
    std::vector<Item> items_;
    std::vector<Header> headers_;
    std::vector<int> shown_;  // view row -> index in items_
    std::vector<int> viewOf_; // dataset row -> view row
    std::vector<int> headerRows_;
};

} // namespace vex::platform
