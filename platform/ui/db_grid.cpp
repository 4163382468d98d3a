#include "platform/ui/db_grid.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid_delegate.h"
#include "platform/ui/grid_footer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vex::platform {

namespace {

// Ctrl+Tab (forward) or Ctrl+Shift+Tab (backward): the keys that leave a grid.
bool LeavingKey(const QKeyEvent *event, bool &forward)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
        return false;
    forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    return true;
}

// The table of a grid: Tab walks its cells (when it may be edited), Ctrl+Tab and Ctrl+Shift+Tab
// go on to the next or previous control of the window, as from any other control.
class GridView : public QTableView {
public:
    using QTableView::QTableView;

    void Leave(bool forward)
    {
        // An open editor is closed first, keeping what was typed in it.
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus != this && isAncestorOf(focus))
            setFocus(Qt::OtherFocusReason);
        QWidget::focusNextPrevChild(forward);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        bool forward = true;
        if (LeavingKey(event, forward)) {
            Leave(forward);
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }
};

// The editors of the cells leave the grid with the same keys.
class GridDelegate : public DBGridDelegate {
public:
    GridDelegate(const std::deque<GridColumn> &columns, DBGridModel *model, GridView *view,
                 QObject *parent)
        : DBGridDelegate(columns, model, parent), view_(view)
    {
    }

protected:
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        bool forward = true;
        if (event->type() == QEvent::KeyPress &&
            LeavingKey(static_cast<QKeyEvent *>(event), forward)) {
            view_->Leave(forward);
            return true;
        }
        return DBGridDelegate::eventFilter(editor, event);
    }

private:
    GridView *view_;
};

} // namespace

DBGrid::DBGrid(QWidget *parent)
    : QWidget(parent), model_(new DBGridModel(columns_, this)), view_(new GridView(this)),
      header_(new BandHeader(view_)), footer_(new GridFooter(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    footer_->hide();
    setFocusProxy(view_);

    view_->setHorizontalHeader(header_);
    view_->setModel(model_);
    view_->setItemDelegate(
        new GridDelegate(columns_, model_, static_cast<GridView *>(view_), this));
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->viewport()->installEventFilter(this);

    model_->OnGetCellStyle = [this](int row, int column, CellStyle &style) {
        if (OnGetCellStyle)
            OnGetCellStyle(row, column, style);
    };
    model_->OnCheckClick = [this](int row, int column, bool checked) {
        if (OnCheckClick)
            OnCheckClick(row, column, checked);
    };
    connect(model_, &DBGridModel::currentRowChanged, this, &DBGrid::FollowDataset);
    connect(model_, &DBGridModel::valuesChanged, footer_, &GridFooter::Invalidate);
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::ApplyColumns);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { FollowView(current); });
    connect(header_, &QHeaderView::sectionClicked, this, [this](int column) {
        if (OnTitleClick)
            Application::Of(this).Guard(this, [&] { OnTitleClick(column); });
    });
    connect(header_, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // A width the user drags stays with the column.
        if (!applying_ && column < ColumnCount() && size > 0)
            columns_[size_t(column)].SetWidth(size);
        footer_->update();
    });
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_,
            qOverload<>(&QWidget::update));

    hintTimer_.setSingleShot(true);
    connect(&hintTimer_, &QTimer::timeout, this, &DBGrid::HintTimeout);
}

void DBGrid::SetDataSource(DataSource *source)
{
    model_->SetDataSource(source);
}

GridColumn &DBGrid::AddColumn(const QString &fieldName, const QString &caption, int width)
{
    columns_.emplace_back(fieldName, caption, width, [this] {
        if (!applying_) {
            ApplyColumns();
            footer_->Invalidate();
        }
    });
    model_->ColumnsChanged();
    return columns_.back();
}

int DBGrid::ColumnIndex(const QString &fieldName) const
{
    for (int i = 0; i < ColumnCount(); ++i) {
        if (columns_[size_t(i)].FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int DBGrid::CurrentColumn() const
{
    return view_->currentIndex().column();
}

void DBGrid::ApplyColumns()
{
    applying_ = true;
    bool footer = false;
    for (int i = 0; i < ColumnCount(); ++i) {
        const GridColumn &column = columns_[size_t(i)];
        view_->setColumnHidden(i, !column.Visible());
        if (column.Visible())
            header_->resizeSection(i, column.Width());
        footer = footer || column.FooterKind() != Summary::None;
    }
    applying_ = false;
    header_->SetBands(bands_);
    footer_->setVisible(footer);
    model_->headerDataChanged(Qt::Horizontal, 0, qMax(0, ColumnCount() - 1));
    // Cells painted from their column's look (a title colour) are painted again.
    view_->viewport()->update();
}

void DBGrid::AddBand(const QString &caption, int firstColumn, int columnCount)
{
    bands_.push_back({caption, firstColumn, columnCount});
    header_->SetBands(bands_);
}

void DBGrid::SetReadOnly(bool readOnly)
{
    model_->SetReadOnly(readOnly);
    // Nothing to edit: Tab goes on to the next control instead of the next cell.
    view_->setTabKeyNavigation(!readOnly);
}

void DBGrid::SetRowHeight(int pixels)
{
    view_->verticalHeader()->setMinimumSectionSize(qMin(pixels, 10));
    view_->verticalHeader()->setDefaultSectionSize(pixels);
}

void DBGrid::SetMultiSelect(bool on)
{
    view_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                               : QAbstractItemView::SingleSelection);
}

bool DBGrid::IsRowSelected(int row) const
{
    return view_->selectionModel()->isRowSelected(row, QModelIndex());
}

QList<int> DBGrid::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : view_->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString DBGrid::FooterText(int column) const
{
    return footer_->Text(column);
}

int DBGrid::RowAt(const QPoint &viewportPos, int *column) const
{
    const QModelIndex index = view_->indexAt(viewportPos);
    if (column)
        *column = index.isValid() ? index.column() : -1;
    return index.isValid() ? index.row() : -1;
}

QRect DBGrid::CellButtonRect(int row, int column) const
{
    if (column < 0 || column >= ColumnCount() || !Column(column).HasCellButton())
        return {};
    const QRect cell = view_->visualRect(model_->index(row, column));
    if (!cell.isValid())
        return {};
    return CellButtonArea(cell, model_->CellButtonText(row, column), view_->fontMetrics());
}

void DBGrid::FollowDataset(int row)
{
    if (syncing_)
        return;
    syncing_ = true;
    if (row < 0 || row >= model_->rowCount()) {
        view_->selectionModel()->clearCurrentIndex();
    } else {
        int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : 0;
        while (column < ColumnCount() - 1 && view_->isColumnHidden(column))
            ++column;
        const QModelIndex index = model_->index(row, column);
        // Moving in a multi-select grid leaves the user's selection alone.
        const auto flags = view_->selectionMode() == QAbstractItemView::ExtendedSelection
                               ? QItemSelectionModel::NoUpdate
                               : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        view_->selectionModel()->setCurrentIndex(index, flags);
        view_->scrollTo(index);
    }
    syncing_ = false;
}

void DBGrid::FollowView(const QModelIndex &current)
{
    Dataset *dataset = DataSet();
    if (syncing_ || !current.isValid() || !dataset || !dataset->Active() ||
        current.row() == dataset->CurrentRow())
        return;
    syncing_ = true;
    // Leaving a row may post it; a refused post keeps the dataset, and the grid, where they were.
    Application::Of(this).Guard(this, [&] { dataset->MoveTo(current.row()); });
    syncing_ = false;
    if (dataset->CurrentRow() != current.row())
        FollowDataset(dataset->CurrentRow());
}

void DBGrid::SetHintTriggers(bool onMove, bool onRelease)
{
    hintOnMove_ = onMove;
    hintOnRelease_ = onRelease;
    view_->viewport()->setMouseTracking(onMove);
}

bool DBGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_->viewport()) {
        const bool move = event->type() == QEvent::MouseMove && hintOnMove_;
        const bool release = event->type() == QEvent::MouseButtonRelease && hintOnRelease_;
        if (move || release) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            HintAt(mouse->position().toPoint(), mouse->globalPosition().toPoint());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DBGrid::HintAt(const QPoint &viewportPos, const QPoint &globalPos)
{
    int column = -1;
    const int row = RowAt(viewportPos, &column);
    if (row < 0) {
        hintTimer_.stop();
        hints_.HideHint();
        return;
    }
    // The hint of this cell is up, or timed out: nothing until another cell hints.
    if (row == hintRow_ && column == hintColumn_ && hintDisplayed_)
        return;
    hints_.HideHint();
    hintTimer_.stop();
    hintRow_ = row;
    hintColumn_ = column;
    QString text;
    if (OnGetHint)
        Application::Of(this).Guard(this, [&] { text = OnGetHint(row, column); });
    if (text.isEmpty())
        return;
    hints_.ShowHint(text, globalPos);
    hintDisplayed_ = true;
    hintTimer_.start(hints_.HidePause());
}

void DBGrid::HintTimeout()
{
    hintTimer_.stop();
    hints_.HideHint();
    hintDisplayed_ = false;
}

} // namespace vex::platform
