#pragma once
// The table model of a data grid. It reads the dataset live, row by row, without copying it:
// texts come from the fields (or the column's own picture), colours from the grid's callback.
// It follows the dataset's changes (opened, rows added or removed, values changed, current row
// moved) and writes edits in place and ticks of check columns back into the fields.
// The grid may sort, filter and group its rows without touching the dataset: the model's rows
// (view rows) are then mapped to dataset rows, with group header rows between them. Every method
// that takes a `row` outside the Qt model interface means a dataset row.
#include "platform/db/whole_change_filter.h"
#include "platform/ui/grid_column.h"
#include "platform/ui/grid_rows.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vex::platform {

class DataSource;
class Dataset;
class Field;

// How one cell is painted; what the callback leaves unset keeps the grid's look.
struct CellStyle {
    QColor background;
    QColor foreground;
    std::optional<QFont> font;
    // A mark of this colour in the cell's top left corner, drawn over the selection too, so that
    // a row stands out also while it is the current one.
    QColor mark;
};

class DBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role of a cell's corner mark (CellStyle::mark), a colour.
    static constexpr int MarkRole = Qt::UserRole + 1;

    DBGridModel(const std::deque<GridColumn> &columns, QObject *parent = nullptr);

    DataSource *GetDataSource() const;
    void SetDataSource(DataSource *source);
    Dataset *DataSet() const;
    // The field of a column while the dataset is open, else nullptr.
    Field *FieldOf(int column) const;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // The columns changed (shown, hidden, retitled, moved).
    void ColumnsChanged();
    // Columns are being added at the end: Begin before they enter the list, End after.
    void BeginAddColumn(int count = 1);
    void EndAddColumn() { endInsertColumns(); }

    // ---- the rows shown: view rows of the Qt model against dataset rows
    // The dataset row at a view row; -1 for a group header row.
    int DatasetRow(int viewRow) const { return map_.DatasetRow(viewRow); }
    // The view row of a dataset row; -1 when the filter or a collapsed group hides it.
    int ViewRow(int row) const { return map_.ViewRow(row); }
    bool IsGroupRow(int viewRow) const { return map_.HeaderAt(viewRow) != nullptr; }
    // "Caption: text (rows)" of a group header row ("" for another row), its level (0 first)
    // and whether its rows show.
    QString GroupText(int viewRow) const;
    int GroupLevel(int viewRow) const;
    bool IsGroupExpanded(int viewRow) const;
    // The view rows of the group headers, top to bottom.
    const std::vector<int> &GroupRows() const { return map_.HeaderRows(); }
    // The dataset rows passing the filter in the grid's order, collapsed groups included.
    int FilteredCount() const { return map_.PassingCount(); }
    int FilteredRowAt(int index) const { return map_.PassingRow(index); }
    QList<int> FilteredRows() const;

    // ---- sort, filter and groups (none: the dataset's own order, every row)
    void SortBy(int column, Qt::SortOrder order);
    void ClearSort();
    int SortColumn() const { return sortColumn_; }
    Qt::SortOrder SortingOrder() const { return sortOrder_; }
    // Only the rows whose text in the column is one of `acceptedTexts` pass ("" for empty).
    void SetFilter(int column, const QStringList &acceptedTexts);
    void ClearFilter(int column);
    void ClearFilters();
    bool IsFiltered() const { return !filters_.empty(); }
    bool IsColumnFiltered(int column) const { return filters_.count(column) > 0; }
    QStringList ColumnFilter(int column) const;
    // Groups on the fields, first level first; the new groups start collapsed.
    void GroupBy(const QStringList &fieldNames);
    const QStringList &GroupFields() const { return groupFields_; }
    void ExpandAll();
    void CollapseAll();
    void ToggleGroup(int viewRow);
    // The different texts of a column over every row, in the order of their values.
    QStringList DistinctTexts(int column) const;

    // The text a cell shows ("" for a row the grid does not hold).
    QString CellText(int row, int column) const;
    bool CellChecked(int row, int column) const;
    // Each text of the columns shown on the view rows from `firstViewRow` to `lastViewRow`
    // (group rows and empty texts left out), with the font its cell is painted in (none: the
    // view's own) and the place of its column in `columns`: what measuring columns' values
    // reads. It goes row by row, the fields and formats found once for all the cells and each
    // row made the record the style callback reads once for all its columns.
    using CellTextVisitor = std::function<void(std::size_t index, const QString &text,
                                               const std::optional<QFont> &font)>;
    void ForEachCellText(const std::vector<int> &columns, int firstViewRow, int lastViewRow,
                         const CellTextVisitor &visit) const;
    // The caption of the button inside a cell of a column that has one, read on that row.
    QString CellButtonText(int row, int column) const;

    std::function<void(int row, int column, CellStyle &style)> OnGetCellStyle;
    // Runs before a tick is written; raising (Abort included) refuses it.
    std::function<void(int row, int column, bool checked)> OnCheckClick;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    // The dataset's current row moved (or the rows were read again).
    void currentRowChanged(int row);
    // Values changed: footers must be summed again.
    void valuesChanged();

private:
    void Attach();
    void Reset();
    void RowChanged(int row);
    bool Mapped() const { return sortColumn_ >= 0 || !filters_.empty() || !groupFields_.empty(); }
    GridRows BuildRows() const;
    // The text of a dataset row's cell, whether or not the grid holds the row yet: what the rows
    // are mapped by.
    QString TextAt(int row, int column) const;
    // Builds the rows again after a value changed; resets the model only when what is shown
    // moved. True when it did.
    bool Remap();
    // Shows or hides the groups' rows again.
    void Reshow();
    // A value of this field orders, filters or groups the rows.
    bool OrdersRows(const Field *field) const;
    // The text that names a row's group on a field: the column's text when a column shows it.
    QString GroupTextOf(int row, const QString &fieldName, Field *field) const;
    // The locale texts are ordered in.
    QLocale CollationLocale() const;
    QVariant GroupData(const GridRows::Header &header, int column, int role) const;
    void CurrentRowMayHaveMoved();
    bool Editable(int column) const;
    CellStyle StyleOf(int row, int column) const;
    bool WriteCheck(int row, int column, bool checked);
    bool WriteText(int row, int column, const QString &text);

    const std::deque<GridColumn> &columns_;
    QPointer<DataSource> source_;
    bool readOnly_ = false;
    GridRows map_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::map<int, QStringList> filters_;
    QStringList groupFields_;
    QSet<QString> expanded_;
    WholeChangeFilter whole_;
    QList<QMetaObject::Connection> connections_;
};

} // namespace vex::platform
