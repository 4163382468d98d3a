/*
 * Maps dataset rows to the rows of a sorted, grouped view and back. Build sorts the rows, walks
 * them once to lay headers and rows out in items_, and ends with Show, which lists the visible
 * items in shown_ and fills the reverse table viewOf_. The tree does not depend on what is
 * expanded, so Show can run again alone. Level and sort values are indexed by dataset row, not by
 * position in `rows`, so those vectors must reach the highest row passed in.
 */
#include "platform/ui/grid_rows.h"

#include <algorithm>
#include <climits>

namespace vex::platform {

namespace {

template <class T> int Sign(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Separates the texts of the levels in a group's path.
const QChar PathSeparator(0x1f);

} // namespace

int CompareGridValues(const Variant &a, const Variant &b, const QCollator &collator)
{
    // With a Null and b set this is 0 - 1 = -1, so the Null comes first; two Nulls give 0.
    if (a.IsNull() || b.IsNull())
        return int(b.IsNull()) - int(a.IsNull());
    using Type = Variant::Type;
    if (a.IsNumeric() && b.IsNumeric()) {
        // One Float is enough to compare both as floats; other numbers are compared as exact
        // decimals.
        if (a.GetType() == Type::Float || b.GetType() == Type::Float)
            return Sign(a.AsFloat(), b.AsFloat());
        return Sign(a.AsDecimal(), b.AsDecimal());
    }
    if (a.GetType() == Type::DateTime && b.GetType() == Type::DateTime)
        return Sign(a.DateTimeValue(), b.DateTimeValue());
    if (a.GetType() == Type::Boolean && b.GetType() == Type::Boolean)
        return int(a.BooleanValue()) - int(b.BooleanValue());
    if (a.GetType() == Type::Text && b.GetType() == Type::Text)
        return collator.compare(a.TextValue(), b.TextValue());
    return collator.compare(a.AsString(), b.AsString());
}

void GridRows::SetIdentity(int count)
{
    *this = GridRows();
    count_ = count;
}

void GridRows::Build(int count, std::vector<int> rows, const std::vector<Level> &levels,
                     const SortKey *sort, const QLocale &locale, const QSet<QString> &expanded)
{
    *this = GridRows();
    // Must be false before Show is called below, because Show returns at once for an identity
    // mapping.
    identity_ = false;
    count_ = count;
    const QCollator collator(locale);
    // Equal rows must compare false in both directions, as std::stable_sort requires, so
    // descending tests c > 0 and not the negation of c < 0. Descending order also puts Nulls last.
    auto before = [&](int a, int b) {
        for (const Level &level : levels) {
            const int c =
                CompareGridValues(level.values[size_t(a)], level.values[size_t(b)], collator);
            if (c != 0)
                return level.order == Qt::AscendingOrder ? c < 0 : c > 0;
        }
        if (!sort)
            return false;
        const int c = CompareGridValues(sort->values[size_t(a)], sort->values[size_t(b)], collator);
        return sort->order == Qt::AscendingOrder ? c < 0 : c > 0;
    };
    if (sort || !levels.empty())
        std::stable_sort(rows.begin(), rows.end(), before);
    order_ = std::move(rows);

    // The tree: a header wherever a level's text changes from the row before.
    std::vector<int> open(levels.size(), -1);
    // Rows are sorted by value but headed by text, so neighbouring values that share a text fall
    // under one header. For each level, `open` holds the index in headers_ of the group now being
    // filled.
    for (size_t i = 0; i < order_.size(); ++i) {
        const int row = order_[i];
        // The outermost level whose text changed; levels.size() means no new header. For the rows
        // (A, x), (A, y), (B, y) the first opens both levels, the second only the inner one, and
        // the third both again, although its inner text is still y.
        size_t first = levels.size();
        for (size_t level = 0; level < levels.size(); ++level) {
            if (i == 0 ||
                levels[level].texts[size_t(row)] != levels[level].texts[size_t(order_[i - 1])]) {
                first = level;
                break;
            }
        }
        for (size_t level = first; level < levels.size(); ++level) {
            Header header;
            header.level = int(level);
            header.text = levels[level].texts[size_t(row)];
            // Outer levels are opened first, so open[level - 1] already names this group's parent.
            // The path takes the bare text, before the caption and count are added below.
            header.path =
                (level == 0 ? QString() : headers_[size_t(open[level - 1])].path + PathSeparator) +
                header.text;
            open[level] = int(headers_.size());
            items_.push_back({-1, int(headers_.size())});
            headers_.push_back(header);
        }
        // The row counts in its group at every level, so an outer header's count is the total of
        // the groups inside it.
        for (int header : open)
            ++headers_[size_t(header)].count;
        items_.push_back({row, -1});
    }
    // The counts are complete only after the walk, so the shown text is put together here: caption
    // "City", text "Rome" and 3 rows give "City: Rome (3)", and an empty text gives "City: (3)".
    for (Header &header : headers_) {
        header.text = levels[size_t(header.level)].caption + QStringLiteral(":") +
                      (header.text.isEmpty() ? QString() : QStringLiteral(" ") + header.text) +
                      QStringLiteral(" (%1)").arg(header.count);
    }
    Show(expanded);
}

void GridRows::Show(const QSet<QString> &expanded)
{
    if (identity_)
        return;
    shown_.clear();
    headerRows_.clear();
    // Rows not reached below keep -1, which is what ViewRow returns for a filtered or collapsed
    // row.
    viewOf_.assign(size_t(count_), -1);
    // The level of the collapsed header whose rows are being skipped.
    int collapsed = INT_MAX;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item &item = items_[i];
        if (item.row < 0) {
            Header &header = headers_[size_t(item.header)];
            // Only deeper headers are skipped. After a closed level 0 header, a level 1 header is
            // passed over (1 > 0), while the next level 0 header ends the skipping and is judged
            // by its own path.
            if (header.level > collapsed)
                continue;
            header.expanded = expanded.contains(header.path);
            collapsed = header.expanded ? INT_MAX : header.level;
            headerRows_.push_back(int(shown_.size()));
        } else {
            if (collapsed != INT_MAX)
                continue;
            viewOf_[size_t(item.row)] = int(shown_.size());
        }
        shown_.push_back(int(i));
    }
}

int GridRows::DatasetRow(int viewRow) const
{
    if (viewRow < 0 || viewRow >= ViewCount())
        return -1;
    // A header's item has row -1, so headers give -1 with no test of their own.
    return identity_ ? viewRow : items_[size_t(shown_[size_t(viewRow)])].row;
}

int GridRows::ViewRow(int datasetRow) const
{
    if (datasetRow < 0 || datasetRow >= count_)
        return -1;
    return identity_ ? datasetRow : viewOf_[size_t(datasetRow)];
}

// The pointer leads into headers_ and holds until Build or SetIdentity replaces that vector; Show
// only changes the `expanded` flags in place.
const GridRows::Header *GridRows::HeaderAt(int viewRow) const
{
    if (identity_ || viewRow < 0 || viewRow >= ViewCount())
        return nullptr;
    const Item &item = items_[size_t(shown_[size_t(viewRow)])];
    return item.row < 0 ? &headers_[size_t(item.header)] : nullptr;
}

// Groups inside collapsed ones are included, so passing the result to Show opens the whole tree.
QSet<QString> GridRows::Paths() const
{
    QSet<QString> paths;
    for (const Header &header : headers_)
        paths.insert(header.path);
    return paths;
}

} // namespace vex::platform
