#pragma once
// A data grid: a QTableView over a dataset, read live (no copy of the rows), with columns of
// captions, widths, alignment and formats, bands over the titles, a footer of sums and counts,
// check columns that may refuse a tick, colours per cell, hints per cell hidden by a timer, title
// clicks reported to the form, multi-row selection, editing in place per column, buttons inside
// the cells of a column and titles in a colour of their own.
// The grid's current row is the dataset's current row, both ways. Tab walks the cells of a grid
// that may be edited and leaves a read-only one; Ctrl+Tab and Ctrl+Shift+Tab always leave it, to
// the next or previous control.
// The grid can sort, filter and group its rows, by code or (SetUserOptions) by the user through
// the titles: a click sorts, the title's context menu filters and groups. The dataset itself is
// never reordered nor filtered, and every `row` below is a dataset row; a row hidden by the
// filter or a collapsed group simply has no cell in the grid.
#include "platform/ui/band_header.h"
#include "platform/ui/db_grid_model.h"
#include "platform/ui/grid_column.h"
#include "platform/ui/hint_controller.h"

#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QMenu;

namespace vex::platform {

class GridFooter;

class DBGrid : public QWidget {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);
    ~DBGrid() override;

    QTableView *View() const { return view_; }
    DBGridModel *Model() const { return model_; }
    BandHeader *Header() const { return header_; }

    DataSource *GetDataSource() const { return model_->GetDataSource(); }
    void SetDataSource(DataSource *source);
    Dataset *DataSet() const { return model_->DataSet(); }

    // ---- columns, in the order they are added
    GridColumn &AddColumn(const QString &fieldName, const QString &caption, int width = 64);
    struct NewColumn {
        QString fieldName;
        QString caption;
        int width = 64;
        bool visible = true;
    };
    // Adds the columns at once: the view lays its columns out once for all of them, where one
    // AddColumn each lays them out once per column.
    void AddColumns(const std::vector<NewColumn> &columns);
    int ColumnCount() const { return int(columns_.size()); }
    GridColumn &Column(int index) { return columns_.at(size_t(index)); }
    const GridColumn &Column(int index) const { return columns_.at(size_t(index)); }
    // The first column showing that field (without regard to case), or -1.
    int ColumnIndex(const QString &fieldName) const;
    // The column that has the focus.
    int CurrentColumn() const;

    // The width a column is shown at: its own, widened so that its title shows whole, and for a
    // number or a date column its values in their format and its footer too (a long dataset's
    // first rows are measured). A value that is still cut shows whole in the cell's hint (CutText).
    int ShownWidth(int column) const;
    // The whole text of the cell at a point of the view's viewport when its column's width cuts
    // it short; "" when it shows whole or there is no cell.
    QString CutText(const QPoint &viewportPos) const;

    // A band over `columnCount` columns from `firstColumn`.
    void AddBand(const QString &caption, int firstColumn, int columnCount);

    // No editing in place at all.
    bool ReadOnly() const { return model_->ReadOnly(); }
    void SetReadOnly(bool readOnly);
    void SetRowHeight(int pixels);

    // ---- selection of several rows
    void SetMultiSelect(bool on);
    bool IsRowSelected(int row) const;
    // Selected rows, in grid order.
    QList<int> SelectedRows() const;

    // ---- sort, filter and groups
    // Lets the user sort, filter, group and move the columns through their titles, as each
    // column allows (GridColumn::SetSorting and the like).
    void SetUserOptions(bool on);
    bool UserOptions() const { return userOptions_; }
    // What the user may do with a column now.
    bool CanSort(int column) const;
    bool CanFilter(int column) const;
    bool CanGroup(int column) const;
    bool CanMove(int column) const;
    // Rows ordered by a column's values (Null first; stable), or in the dataset's order again.
    void SortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);
    void ClearSort();
    int SortColumn() const { return model_->SortColumn(); }
    Qt::SortOrder SortingOrder() const { return model_->SortingOrder(); }
    // Only the rows whose text in the column is one of `acceptedTexts` show ("" for an empty
    // cell); filters of several columns all apply.
    void SetFilter(int column, const QStringList &acceptedTexts);
    void ClearFilter(int column);
    void ClearFilters();
    bool IsFiltered() const { return model_->IsFiltered(); }
    // Groups the rows by the fields, first level first, under header rows reading
    // "Caption: value (rows)"; the groups start collapsed. A click, Enter or Space on a header
    // row expands or collapses it.
    void GroupBy(const QStringList &fieldNames);
    void Ungroup();
    void ExpandAll();
    void CollapseAll();
    // Expands or collapses the group whose header is at a view row (Model()'s rows).
    void ToggleGroupRow(int viewRow);
    // The dataset rows that pass the filter, in the grid's order, collapsed groups included.
    QList<int> FilteredRows() const { return model_->FilteredRows(); }
    // The context menu of a column's title ("Ordenar Crescente", "Filtrar...", ...), made anew;
    // the grid owns it.
    QMenu *HeaderMenu(int column);
    // Asks the user, through the dialog service, which of the column's texts to show.
    void AskFilter(int column);

    // The text of a column's footer cell ("" without a summary); sums and counts take the rows
    // that pass the filter.
    QString FooterText(int column) const;
    GridFooter *Footer() const { return footer_; }

    // The row under a point of the view's viewport (-1 for none), and its column.
    int RowAt(const QPoint &viewportPos, int *column = nullptr) const;
    // Where the button inside a cell is drawn, in the viewport's coordinates (empty when the
    // column has none or the cell is not shown).
    QRect CellButtonRect(int row, int column) const;

    // ---- events
    // Colours and font of one cell; fields read inside address the painted row.
    std::function<void(int row, int column, CellStyle &style)> OnGetCellStyle;
    // Before a tick of a check column is written; raising (Abort too) refuses it.
    std::function<void(int row, int column, bool checked)> OnCheckClick;
    std::function<void(int column)> OnTitleClick;
    // The hint of a cell ("" for none); raised when the mouse moves over a cell and/or when a
    // button is released over one, as SetHintTriggers says.
    std::function<QString(int row, int column)> OnGetHint;

    // ---- hints
    void SetHintTriggers(bool onMove, bool onRelease);
    HintController &Hints() { return hints_; }
    // Raises the hint of the cell at a point of the viewport (what mouse events do).
    void HintAt(const QPoint &viewportPos, const QPoint &globalPos);
    // What the hint timer does when it runs out: hide the hint; the same cell may hint again.
    void HintTimeout();
    bool HintTimerActive() const { return hintTimer_.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyColumns();
    // Lays out one column as ApplyColumns does all.
    void ApplyColumn(int i);
    // Widens the number and date columns of the changed rows that no longer show their values.
    void WidenForValues(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    // The same for the rows in view.
    void WidenForShownValues();
    // Whether a column is widened for its values (numbers and dates without a cell button).
    bool MeasuresValues(int column) const;
    // The width of the widest value of each of `columns` on the view rows given, with the cell's
    // margin (0 for none), the rows read once for all the columns.
    std::vector<int> ValuesWidths(const std::vector<int> &columns, int firstViewRow,
                                  int lastViewRow) const;
    // ShownWidth with the column's values already measured (valuesWidth, when given).
    int ShownWidthOf(int column, std::optional<int> valuesWidth) const;
    int TextMargin() const;
    void ApplySpans();
    void FollowDataset(int row);
    void FollowView(const QModelIndex &current);
    void TitleClicked(int column);
    void ShowSortIndicator();
    void SectionMoved(int column, int from, int to);
    // A group header row under a point of the viewport, or at the current cell; -1 for none.
    int GroupRowAt(const QPoint &viewportPos) const;
    int CurrentGroupRow() const;

    std::deque<GridColumn> columns_;
    std::vector<GridBand> bands_;
    DBGridModel *model_;
    QTableView *view_;
    BandHeader *header_;
    GridFooter *footer_;
    HintController hints_;
    QTimer hintTimer_;
    bool hintOnMove_ = false;
    bool hintOnRelease_ = false;
    bool hintDisplayed_ = false;
    int hintRow_ = -1;
    int hintColumn_ = -1;
    bool syncing_ = false;
    bool applying_ = false;
    bool userOptions_ = false;
    bool movingBack_ = false;
    QPointer<QMenu> headerMenu_;
    // The widths of the texts measured, per font: values shown again are not shaped again.
    struct TextWidths;
    mutable std::shared_ptr<TextWidths> textWidths_;
};

} // namespace vex::platform
