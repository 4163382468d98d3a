#include "platform/ui/db_grid.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/string_hash.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid_delegate.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/grid_footer.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <vector>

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

// Columns whose values are read whole or not at all: numbers and dates.
bool ValorInteiro(const Field *field)
{
    if (!field)
        return false;
    switch (field->DataType()) {
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return true;
    default:
        return IsNumericType(field->DataType());
    }
}

// Rows measured for a column's width: enough for any screen's data, bounded for a long list.
constexpr int LinhasMedidas = 500;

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
    // A short grid gives up rows, never its footer's sums.
    footer_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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
    view_->installEventFilter(this);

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
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::ApplySpans);
    connect(model_, &QAbstractItemModel::dataChanged, this, &DBGrid::WidenForValues);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { FollowView(current); });
    connect(header_, &QHeaderView::sectionClicked, this, &DBGrid::TitleClicked);
    connect(header_, &QHeaderView::sectionMoved, this, &DBGrid::SectionMoved);
    connect(header_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        const int column = header_->logicalIndexAt(pos);
        if (userOptions_ && column >= 0)
            HeaderMenu(column)->popup(header_->mapToGlobal(pos));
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

DBGrid::~DBGrid() = default;

void DBGrid::SetDataSource(DataSource *source)
{
    model_->SetDataSource(source);
}

GridColumn &DBGrid::AddColumn(const QString &fieldName, const QString &caption, int width)
{
    AddColumns({{fieldName, caption, width}});
    return columns_.back();
}

void DBGrid::AddColumns(const std::vector<NewColumn> &columns)
{
    if (columns.empty())
        return;
    // Inserted, not reset: the columns already laid out stay as they are.
    const int first = ColumnCount();
    model_->BeginAddColumn(int(columns.size()));
    for (const NewColumn &c : columns)
        columns_.emplace_back(c.fieldName, c.caption, c.width, [this] {
            if (!applying_) {
                ApplyColumns();
                footer_->Invalidate();
            }
        });
    model_->EndAddColumn();
    for (int i = first; i < ColumnCount(); ++i) {
        // Shown or hidden as it is laid out, not laid out again to hide it.
        applying_ = true;
        columns_[size_t(i)].SetVisible(columns[size_t(i - first)].visible);
        applying_ = false;
        ApplyColumn(i);
    }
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

void DBGrid::ApplyColumn(int i)
{
    applying_ = true;
    const GridColumn &column = columns_[size_t(i)];
    view_->setColumnHidden(i, !column.Visible());
    if (column.Visible())
        header_->resizeSection(i, ShownWidth(i));
    applying_ = false;
    footer_->setVisible(std::any_of(columns_.begin(), columns_.end(), [](const GridColumn &c) {
        return c.FooterKind() != Summary::None;
    }));
    header_->SetBands(bands_);
}

void DBGrid::ApplyColumns()
{
    // The values of every column shown are measured in one pass over the rows.
    std::vector<int> measured;
    for (int i = 0; i < ColumnCount(); ++i)
        if (columns_[size_t(i)].Visible() && MeasuresValues(i))
            measured.push_back(i);
    const std::vector<int> widths = ValuesWidths(measured, 0, model_->rowCount() - 1);
    applying_ = true;
    bool footer = false;
    std::size_t next = 0;
    for (int i = 0; i < ColumnCount(); ++i) {
        const GridColumn &column = columns_[size_t(i)];
        view_->setColumnHidden(i, !column.Visible());
        if (column.Visible()) {
            std::optional<int> valuesWidth;
            if (next < measured.size() && measured[next] == i)
                valuesWidth = widths[next++];
            header_->resizeSection(i, ShownWidthOf(i, valuesWidth));
        }
        footer = footer || column.FooterKind() != Summary::None;
    }
    applying_ = false;
    header_->SetBands(bands_);
    footer_->setVisible(footer);
    model_->headerDataChanged(Qt::Horizontal, 0, qMax(0, ColumnCount() - 1));
    // Cells painted from their column's look (a title colour) are painted again.
    view_->viewport()->update();
}

int DBGrid::TextMargin() const
{
    // The item delegate's margins on both sides of a text, and the grid line.
    return 2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 1;
}

// The widths measured so far, per font, shared by every grid alive: the grids of a form showing
// the same values (a slot grid per participant over one query) shape each text once. Bounded:
// grids scrolled through many different values start again.
struct DBGrid::TextWidths {
    struct Font {
        QFont font;
        QFontMetricsF metrics;
        std::unordered_map<QString, int, StringHash> widths;
    };
    static constexpr std::size_t MaxTexts = 50000;
    // A deque: a font found stays where it is while others are added.
    std::deque<Font> fonts;
    std::size_t texts = 0;

    static std::shared_ptr<TextWidths> Shared()
    {
        static std::weak_ptr<TextWidths> shared;
        std::shared_ptr<TextWidths> cache = shared.lock();
        if (!cache) {
            cache = std::make_shared<TextWidths>();
            shared = cache;
        }
        return cache;
    }
    // Starts again when too many texts were kept.
    void Begin()
    {
        if (texts >= MaxTexts) {
            fonts.clear();
            texts = 0;
        }
    }
    Font &Of(const QFont &font)
    {
        for (Font &f : fonts)
            if (f.font == font)
                return f;
        return fonts.emplace_back(Font{font, QFontMetricsF(font), {}});
    }
    int Width(Font &f, const QString &text)
    {
        auto it = f.widths.find(text);
        if (it == f.widths.end()) {
            // At the fractional width the text is laid out with: a rounded-down width elides
            // its last digit.
            it = f.widths.emplace(text, int(std::ceil(f.metrics.horizontalAdvance(text)))).first;
            ++texts;
        }
        return it->second;
    }
};

std::vector<int> DBGrid::ValuesWidths(const std::vector<int> &columns, int firstViewRow,
                                      int lastViewRow) const
{
    // Each value in the font its cell is painted with (a winning price in bold). Shaping a text
    // is what costs: a text met before in the same font is not measured again.
    std::vector<int> widths(columns.size(), 0);
    if (columns.empty())
        return widths;
    if (!textWidths_)
        textWidths_ = TextWidths::Shared();
    TextWidths &cache = *textWidths_;
    cache.Begin();
    TextWidths::Font &vista = cache.Of(view_->font());
    // The cells of a row are mostly painted in the font of the cell before.
    std::optional<QFont> lastFont;
    TextWidths::Font *last = nullptr;
    model_->ForEachCellText(
        columns, firstViewRow, qMin(lastViewRow, firstViewRow + LinhasMedidas - 1),
        [&](std::size_t index, const QString &texto, const std::optional<QFont> &fonte) {
            TextWidths::Font *f = &vista;
            if (fonte) {
                if (!last || *fonte != *lastFont) {
                    lastFont = fonte;
                    last = &cache.Of(*fonte);
                }
                f = last;
            }
            widths[index] = qMax(widths[index], cache.Width(*f, texto));
        });
    for (int &largura : widths)
        if (largura > 0)
            largura += TextMargin();
    return widths;
}

bool DBGrid::MeasuresValues(int column) const
{
    const GridColumn &col = columns_[size_t(column)];
    return !col.CheckBox() && !col.HasCellButton() && ValorInteiro(model_->FieldOf(column));
}

int DBGrid::ShownWidth(int column) const
{
    return ShownWidthOf(column, std::nullopt);
}

int DBGrid::ShownWidthOf(int column, std::optional<int> valuesWidth) const
{
    const GridColumn &col = columns_[size_t(column)];
    // Every title shows whole.
    int largura =
        col.Caption().isEmpty() ? col.Width() : qMax(col.Width(), header_->TitleWidth(column));
    if (!MeasuresValues(column))
        return largura;
    if (!valuesWidth)
        valuesWidth = ValuesWidths({column}, 0, model_->rowCount() - 1).front();
    largura = qMax(largura, *valuesWidth);
    if (col.FooterKind() != Summary::None) {
        QFont fonte = view_->font();
        fonte.setBold(true);
        const qreal avanco = QFontMetricsF(fonte).horizontalAdvance(FooterText(column));
        largura = qMax(largura, int(std::ceil(avanco)) + TextMargin());
    }
    return largura;
}

void DBGrid::WidenForShownValues()
{
    const int first = view_->rowAt(0);
    if (first < 0)
        return;
    const int last = view_->rowAt(view_->viewport()->height() - 1);
    WidenForValues(model_->index(first, 0),
                   model_->index(last < 0 ? model_->rowCount() - 1 : last, ColumnCount() - 1));
}

void DBGrid::WidenForValues(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    std::vector<int> columns;
    for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
        if (column >= ColumnCount() || !columns_[size_t(column)].Visible() ||
            !ValorInteiro(model_->FieldOf(column)) || columns_[size_t(column)].HasCellButton())
            continue;
        columns.push_back(column);
    }
    const std::vector<int> widths = ValuesWidths(columns, topLeft.row(), bottomRight.row());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (widths[i] > header_->sectionSize(columns[i])) {
            applying_ = true;
            header_->resizeSection(columns[i], widths[i]);
            applying_ = false;
        }
    }
}

QString DBGrid::CutText(const QPoint &viewportPos) const
{
    const QModelIndex index = view_->indexAt(viewportPos);
    if (!index.isValid() || model_->IsGroupRow(index.row()))
        return {};
    const int row = model_->DatasetRow(index.row());
    const GridColumn &column = columns_[size_t(index.column())];
    if (row < 0 || column.CheckBox())
        return {};
    const QString text = model_->CellText(row, index.column());
    if (text.isEmpty())
        return {};
    // The margin counts the grid line, which the cell's rectangle leaves out.
    int room = view_->columnWidth(index.column()) - TextMargin();
    if (column.HasCellButton())
        room -= CellButtonRect(row, index.column()).width();
    const QVariant font = model_->data(index, Qt::FontRole);
    const QFontMetricsF metrics(font.isValid() ? font.value<QFont>() : view_->font());
    return metrics.horizontalAdvance(text) > room ? text : QString();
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
    const int viewRow = model_->ViewRow(row);
    return viewRow >= 0 && view_->selectionModel()->isRowSelected(viewRow, QModelIndex());
}

QList<int> DBGrid::SelectedRows() const
{
    QList<int> viewRows;
    for (const QModelIndex &index : view_->selectionModel()->selectedRows())
        viewRows.append(index.row());
    std::sort(viewRows.begin(), viewRows.end());
    QList<int> rows;
    for (int viewRow : viewRows) {
        const int row = model_->DatasetRow(viewRow);
        if (row >= 0)
            rows.append(row);
    }
    return rows;
}

QString DBGrid::FooterText(int column) const
{
    return footer_->Text(column);
}

int DBGrid::RowAt(const QPoint &viewportPos, int *column) const
{
    const QModelIndex index = view_->indexAt(viewportPos);
    const int row = index.isValid() ? model_->DatasetRow(index.row()) : -1;
    if (column)
        *column = row >= 0 ? index.column() : -1;
    return row;
}

QRect DBGrid::CellButtonRect(int row, int column) const
{
    const int viewRow = model_->ViewRow(row);
    if (column < 0 || column >= ColumnCount() || !Column(column).HasCellButton() || viewRow < 0)
        return {};
    const QRect cell = view_->visualRect(model_->index(viewRow, column));
    if (!cell.isValid())
        return {};
    return CellButtonArea(cell, model_->CellButtonText(row, column), view_->fontMetrics());
}

void DBGrid::FollowDataset(int row)
{
    if (syncing_)
        return;
    syncing_ = true;
    const int viewRow = model_->ViewRow(row);
    if (viewRow < 0) {
        view_->selectionModel()->clearCurrentIndex();
    } else {
        int column = view_->currentIndex().isValid() ? view_->currentIndex().column() : 0;
        while (column < ColumnCount() - 1 && view_->isColumnHidden(column))
            ++column;
        const QModelIndex index = model_->index(viewRow, column);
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
    // A group header row is no dataset row: the dataset stays where it is.
    const int row = current.isValid() ? model_->DatasetRow(current.row()) : -1;
    if (syncing_ || row < 0 || !dataset || !dataset->Active() || row == dataset->CurrentRow())
        return;
    syncing_ = true;
    // Leaving a row may post it; a refused post keeps the dataset, and the grid, where they were.
    Application::Of(this).Guard(this, [&] { dataset->MoveTo(row); });
    syncing_ = false;
    if (dataset->CurrentRow() != row) {
        FollowDataset(dataset->CurrentRow());
        // A mouse press selects the row it made current only after this returns: the selection
        // goes back to the dataset's row once the press is handled.
        QTimer::singleShot(0, this, [this] {
            if (DataSet() && DataSet()->Active())
                FollowDataset(DataSet()->CurrentRow());
        });
    }
}

// ---- sort, filter and groups -------------------------------------------------------------------

void DBGrid::SetUserOptions(bool on)
{
    userOptions_ = on;
    header_->setContextMenuPolicy(on ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    header_->setSectionsMovable(on);
}

bool DBGrid::CanSort(int column) const
{
    return userOptions_ && column >= 0 && column < ColumnCount() && Column(column).Sorting();
}

bool DBGrid::CanFilter(int column) const
{
    return userOptions_ && column >= 0 && column < ColumnCount() && Column(column).Filtering();
}

bool DBGrid::CanGroup(int column) const
{
    return userOptions_ && column >= 0 && column < ColumnCount() && Column(column).Grouping();
}

bool DBGrid::CanMove(int column) const
{
    return userOptions_ && column >= 0 && column < ColumnCount() && Column(column).Moving();
}

void DBGrid::SortBy(int column, Qt::SortOrder order)
{
    model_->SortBy(column, order);
    ShowSortIndicator();
}

void DBGrid::ClearSort()
{
    model_->ClearSort();
    ShowSortIndicator();
}

void DBGrid::ShowSortIndicator()
{
    const int column = model_->SortColumn();
    header_->setSortIndicatorShown(column >= 0);
    header_->setSortIndicator(column, model_->SortingOrder());
}

void DBGrid::SetFilter(int column, const QStringList &acceptedTexts)
{
    model_->SetFilter(column, acceptedTexts);
}

void DBGrid::ClearFilter(int column)
{
    model_->ClearFilter(column);
}

void DBGrid::ClearFilters()
{
    model_->ClearFilters();
}

void DBGrid::GroupBy(const QStringList &fieldNames)
{
    model_->GroupBy(fieldNames);
}

void DBGrid::Ungroup()
{
    model_->GroupBy({});
}

void DBGrid::ExpandAll()
{
    model_->ExpandAll();
}

void DBGrid::CollapseAll()
{
    model_->CollapseAll();
}

void DBGrid::ToggleGroupRow(int viewRow)
{
    if (!model_->IsGroupRow(viewRow))
        return;
    const int column = qMax(0, CurrentColumn());
    model_->ToggleGroup(viewRow);
    // The header row stays the current one; the dataset does not move.
    syncing_ = true;
    view_->selectionModel()->setCurrentIndex(model_->index(viewRow, column),
                                             QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    syncing_ = false;
}

int DBGrid::GroupRowAt(const QPoint &viewportPos) const
{
    const QModelIndex index = view_->indexAt(viewportPos);
    return index.isValid() && model_->IsGroupRow(index.row()) ? index.row() : -1;
}

int DBGrid::CurrentGroupRow() const
{
    const QModelIndex index = view_->currentIndex();
    return index.isValid() && model_->IsGroupRow(index.row()) ? index.row() : -1;
}

void DBGrid::ApplySpans()
{
    view_->clearSpans();
    if (ColumnCount() < 2)
        return;
    for (int viewRow : model_->GroupRows())
        view_->setSpan(viewRow, 0, 1, ColumnCount());
}

void DBGrid::TitleClicked(int column)
{
    // A click on a sortable title sorts by it, and again the other way.
    if (CanSort(column)) {
        const bool ascending = SortColumn() != column || SortingOrder() == Qt::DescendingOrder;
        SortBy(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    } else {
        // The header flips its arrow on any click; it shows the grid's sort again.
        ShowSortIndicator();
    }
    if (OnTitleClick)
        Application::Of(this).Guard(this, [&] { OnTitleClick(column); });
}

void DBGrid::SectionMoved(int column, int from, int to)
{
    if (movingBack_)
        return;
    // A column that may not move stays where it is, and so stays every column that may not:
    // a move that would shift one of them is undone.
    bool allowed = CanMove(column);
    for (int visual = qMin(from, to); allowed && visual <= qMax(from, to); ++visual) {
        const int other = header_->logicalIndex(visual);
        allowed = other == column || CanMove(other);
    }
    if (allowed)
        return;
    movingBack_ = true;
    header_->moveSection(to, from);
    movingBack_ = false;
}

QMenu *DBGrid::HeaderMenu(int column)
{
    if (headerMenu_)
        headerMenu_->deleteLater();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuTitulo"));
    headerMenu_ = menu;
    auto add = [&](const QString &caption, bool enabled, std::function<void()> run) {
        QAction *action = menu->addAction(caption);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this,
                [this, run] { Application::Of(this).Guard(this, run); });
    };
    if (CanSort(column)) {
        add(QStringLiteral("Ordenar Crescente"), true,
            [this, column] { SortBy(column, Qt::AscendingOrder); });
        add(QStringLiteral("Ordenar Decrescente"), true,
            [this, column] { SortBy(column, Qt::DescendingOrder); });
        add(QStringLiteral("Limpar Ordenação"), SortColumn() >= 0, [this] { ClearSort(); });
        menu->addSeparator();
    }
    if (CanFilter(column)) {
        add(QStringLiteral("Filtrar..."), true, [this, column] { AskFilter(column); });
        add(QStringLiteral("Limpar Filtro"), model_->IsColumnFiltered(column),
            [this, column] { ClearFilter(column); });
        menu->addSeparator();
    }
    const bool grouped = !model_->GroupFields().isEmpty();
    if (CanGroup(column)) {
        const QString field = Column(column).FieldName();
        bool already = false;
        for (const QString &name : model_->GroupFields())
            already = already || name.compare(field, Qt::CaseInsensitive) == 0;
        add(QStringLiteral("Agrupar por esta coluna"), !already,
            [this, field] { GroupBy(model_->GroupFields() + QStringList{field}); });
    }
    add(QStringLiteral("Desagrupar"), grouped, [this] { Ungroup(); });
    add(QStringLiteral("Expandir Todos"), grouped, [this] { ExpandAll(); });
    add(QStringLiteral("Recolher Todos"), grouped, [this] { CollapseAll(); });
    return menu;
}

void DBGrid::AskFilter(int column)
{
    if (column < 0 || column >= ColumnCount())
        return;
    // An empty cell is offered by a name of its own.
    const QString empty = QStringLiteral("(Vazios)");
    const QStringList texts = model_->DistinctTexts(column);
    QStringList items;
    for (const QString &text : texts)
        items << (text.isEmpty() ? empty : text);
    const QStringList accepted =
        model_->IsColumnFiltered(column) ? model_->ColumnFilter(column) : texts;
    QStringList chosen;
    for (const QString &text : accepted)
        chosen << (text.isEmpty() ? empty : text);
    const QString caption =
        Column(column).Caption().isEmpty() ? Column(column).FieldName() : Column(column).Caption();
    if (!Dialogs().ChooseItems(QStringLiteral("Filtrar"), caption, items, chosen))
        return;
    QStringList filter;
    for (int i = 0; i < items.size(); ++i)
        if (chosen.contains(items[i]))
            filter << texts[i];
    if (filter.size() == texts.size())
        ClearFilter(column);
    else
        SetFilter(column, filter);
}

void DBGrid::SetHintTriggers(bool onMove, bool onRelease)
{
    hintOnMove_ = onMove;
    hintOnRelease_ = onRelease;
    view_->viewport()->setMouseTracking(onMove);
}

bool DBGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A group header row opens or closes with a click, Enter or Space; a double click on it is
    // no double click on a row.
    if (watched == view_->viewport() && (event->type() == QEvent::MouseButtonPress ||
                                         event->type() == QEvent::MouseButtonDblClick)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int group = GroupRowAt(mouse->position().toPoint());
        if (group >= 0 && mouse->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonDblClick)
                return true;
            ToggleGroupRow(group);
        }
    }
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const int group = CurrentGroupRow();
        if (group >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            ToggleGroupRow(group);
            return true;
        }
    }
    // A field's format may change after the rows were measured (set once its dataset opened):
    // the values about to be painted are measured again.
    if (watched == view_->viewport() && event->type() == QEvent::Paint && !applying_)
        WidenForShownValues();
    if (watched == view_->viewport() && event->type() == QEvent::ToolTip) {
        // A value its column cuts short shows whole in the hint, unless the form's own hint for
        // the cell is up.
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = hints_.Showing() ? QString() : CutText(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, view_->viewport(),
                               view_->visualRect(view_->indexAt(help->pos())));
        return true;
    }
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
