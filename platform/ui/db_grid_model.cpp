/*
 * Presents a live dataset as a Qt table without copying its values. Everything hangs on map_,
 * which relates view rows to dataset rows: one to one in a plain grid, or worked out by BuildRows
 * from the sort, the filters, the group fields and the expanded groups. Signals of the data source
 * arrive through Attach and end in a full Reset, a Remap that resets only if rows moved, or a
 * RowChanged for a single row. Edits go the other way, from setData through WriteText or
 * WriteCheck into the dataset. Since rowCount answers from map_, the map may change only between
 * the matching begin and end calls of the Qt model.
 */
#include "platform/ui/db_grid_model.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/db/user_value.h"
#include "platform/db/whole_change_filter.h"
#include "platform/ui/application.h"
#include "platform/ui/check_values.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/field_caption.h"
#include "platform/ui/user_message.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QSet>
#include <QStyle>
#include <QWidget>

namespace vex::platform {

namespace {

// A column without a field aligns left, as text does.
Qt::Alignment AlignmentOf(const Field *field)
{
    switch (field ? field->GetAlignment() : Alignment::Left) {
    case Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A value in a picture of its own: dates as dates, numbers exactly.
QString Formatted(const QString &format, const Variant &value)
{
    // Nulls leave here as empty text, before their type is looked at, so no format is ever applied
    // to a null.
    if (value.IsNull())
        return {};
    if (value.GetType() == Variant::Type::DateTime)
        return FormatDateTime(format, value.DateTimeValue());
    if (value.IsNumeric())
        return FormatDecimal(format, value.AsDecimal());
    // Other types have no use for the picture and show as they are.
    return value.AsString();
}

// Makes a row the current one before a cell of it is written. The row being edited stays in its
// edit: another of its cells is being typed, and the row is posted only when it is left.
void MoveToRow(Dataset &dataset, int row)
{
    if (row != dataset.CurrentRow())
        dataset.MoveTo(row);
}

} // namespace

DBGridModel::DBGridModel(const std::deque<GridColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent), columns_(columns)
{
}

// Reset follows Attach so that the listeners hear of the new source's rows; a null source leaves
// the grid empty.
void DBGridModel::SetDataSource(DataSource *source)
{
    source_ = source;
    Attach();
    Reset();
}

DataSource *DBGridModel::GetDataSource() const
{
    return source_;
}

Dataset *DBGridModel::DataSet() const
{
    return source_ ? source_->DataSet() : nullptr;
}

// The common check of this class: null for no dataset, a closed one, a column out of range (the -1
// of "no sort" included) or a field name the dataset lacks. Callers that get a field may use
// DataSet() without testing it again.
Field *DBGridModel::FieldOf(int column) const
{
    Dataset *dataset = DataSet();
    if (!dataset || !dataset->Active() || column < 0 || column >= int(columns_.size()))
        return nullptr;
    return dataset->FindField(columns_[size_t(column)].FieldName());
}

void DBGridModel::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // flags() depends on the read-only state, so the whole area is announced as changed; an empty
    // grid has no valid corner to name.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Replaces the map inside a reset but tells neither footer nor current row; Reset adds those
// signals.
void DBGridModel::ColumnsChanged()
{
    beginResetModel();
    map_ = BuildRows();
    endResetModel();
}

// To be called before the columns are appended, since columnCount() reads the shared deque's size
// directly. With 3 columns and a count of 2 it announces positions 3 to 4. The caller appends them
// and then ends the insertion.
void DBGridModel::BeginAddColumn(int count)
{
    const int n = int(columns_.size());
    beginInsertColumns({}, n, n + count - 1);
}

// ---- the rows shown ---------------------------------------------------------------------------

GridRows DBGridModel::BuildRows() const
{
    // The result is a separate map and map_ stays untouched, which lets Remap compare the two
    // before it disturbs the views.
    GridRows rows;
    Dataset *dataset = DataSet();
    const int count = dataset && dataset->Active() ? dataset->RecordCount() : 0;
    if (!Mapped() || count == 0) {
        if (Mapped())
            rows.Build(0, {}, {}, nullptr, CollationLocale(), expanded_);
        else
            rows.SetIdentity(count);
        return rows;
    }
    // The accepted texts become sets, as each dataset row is looked up in them once per filter.
    std::vector<std::pair<int, QSet<QString>>> filters;
    for (const auto &[column, texts] : filters_)
        filters.emplace_back(column, QSet<QString>(texts.begin(), texts.end()));
    std::vector<int> passing;
    passing.reserve(size_t(count));
    for (int row = 0; row < count; ++row) {
        bool passes = true;
        // TextAt and not CellText, because CellText is limited to the row count of the map about
        // to be replaced. A row must pass every filter, and texts match exactly: with "" and "A"
        // accepted, an empty cell and "A" pass while "a" does not.
        for (const auto &[column, accepted] : filters)
            passes = passes && accepted.contains(TextAt(row, column));
        if (passes)
            passing.push_back(row);
    }
    // Null without a sort, or when the sorted column's field is not in the dataset; the rows are
    // then built with no sort key.
    Field *sortField = FieldOf(sortColumn_);
    std::vector<GridRows::Level> levels;
    for (const QString &name : groupFields_) {
        GridRows::Level level;
        Field *field = dataset->FindField(name);
        const int column = [&] {
            for (int i = 0; i < int(columns_.size()); ++i)
                if (columns_[size_t(i)].FieldName().compare(name, Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        }();
        // The header takes the caption the user sees over the column, then the field's label, then
        // the bare name, so a field that no column shows can still group.
        level.caption = column >= 0 && !columns_[size_t(column)].Caption().isEmpty()
                            ? columns_[size_t(column)].Caption()
                            : (field ? field->DisplayLabel() : name);
        // Sorting by a field that also groups turns the groups themselves around, not just the
        // rows within them.
        if (field && field == sortField)
            level.order = sortOrder_;
        // Both lists are indexed by dataset row and therefore as long as the dataset. With 5 rows
        // of which 1 and 4 pass, only slots 1 and 4 are filled.
        level.values.resize(size_t(count));
        level.texts.resize(size_t(count));
        for (int row : passing) {
            if (field)
                level.values[size_t(row)] = field->ValueAt(row);
            level.texts[size_t(row)] = GroupTextOf(row, name, field);
        }
        levels.push_back(std::move(level));
    }
    GridRows::SortKey sort;
    if (sortField) {
        sort.order = sortOrder_;
        sort.values.resize(size_t(count));
        for (int row : passing)
            sort.values[size_t(row)] = sortField->ValueAt(row);
    }
    // `passing` is moved away here, so the loops that read it must stay above this call.
    rows.Build(count, std::move(passing), levels, sortField ? &sort : nullptr, CollationLocale(),
               expanded_);
    return rows;
}

QLocale DBGridModel::CollationLocale() const
{
    // The grid's own: the language of the form it is on.
    const auto *widget = qobject_cast<const QWidget *>(QObject::parent());
    // Without a parent widget the default locale decides the order of texts.
    return widget ? widget->locale() : QLocale();
}

// A column showing the field goes first, so a group header reads just like the cells below it,
// column format included.
QString DBGridModel::GroupTextOf(int row, const QString &fieldName, Field *field) const
{
    for (int i = 0; i < int(columns_.size()); ++i)
        if (columns_[size_t(i)].FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return TextAt(row, i);
    return field ? field->DisplayTextAt(row) : QString();
}

// True means the views were reset and the caller need not announce the row itself. An equal map is
// dropped without a reset, because a reset costs the views their selection and any open editor.
bool DBGridModel::Remap()
{
    if (!Mapped())
        return false;
    GridRows rows = BuildRows();
    if (rows == map_)
        return false;
    beginResetModel();
    map_ = std::move(rows);
    endResetModel();
    CurrentRowMayHaveMoved();
    return true;
}

// For changes of the expanded groups alone: the map is kept and shown again, with no value read
// from the dataset.
void DBGridModel::Reshow()
{
    beginResetModel();
    map_.Show(expanded_);
    endResetModel();
    CurrentRowMayHaveMoved();
}

// A reset makes the views forget their current cell, so the dataset's row is announced again, or
// -1 when there is none.
void DBGridModel::CurrentRowMayHaveMoved()
{
    emit valuesChanged();
    Dataset *dataset = DataSet();
    emit currentRowChanged(dataset && dataset->Active() ? dataset->CurrentRow() : -1);
}

// Tells whether a new value in this field could move, hide or regroup rows. It spares the other
// fields a rebuild of the map.
bool DBGridModel::OrdersRows(const Field *field) const
{
    if (!field || !Mapped())
        return false;
    if (field == FieldOf(sortColumn_))
        return true;
    for (const auto &entry : filters_)
        if (field == FieldOf(entry.first))
            return true;
    // Groups are matched by name, since a group field need not have a column.
    for (const QString &name : groupFields_)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<int> DBGridModel::FilteredRows() const
{
    QList<int> rows;
    rows.reserve(FilteredCount());
    for (int i = 0; i < FilteredCount(); ++i)
        rows.append(FilteredRowAt(i));
    return rows;
}

QString DBGridModel::GroupText(int viewRow) const
{
    const GridRows::Header *header = map_.HeaderAt(viewRow);
    return header ? header->text : QString();
}

// -1 for a view row that is not a group header.
int DBGridModel::GroupLevel(int viewRow) const
{
    const GridRows::Header *header = map_.HeaderAt(viewRow);
    return header ? header->level : -1;
}

bool DBGridModel::IsGroupExpanded(int viewRow) const
{
    const GridRows::Header *header = map_.HeaderAt(viewRow);
    return header && header->expanded;
}

// There is one sort at a time, so this replaces the previous one; a column out of range leaves it
// standing.
void DBGridModel::SortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= int(columns_.size()))
        return;
    sortColumn_ = column;
    sortOrder_ = order;
    Reset();
}

void DBGridModel::ClearSort()
{
    sortColumn_ = -1;
    sortOrder_ = Qt::AscendingOrder;
    Reset();
}

// Replaces the column's earlier filter. An empty list accepts no text and hides every row; taking
// a filter off is ClearFilter's job.
void DBGridModel::SetFilter(int column, const QStringList &acceptedTexts)
{
    if (column < 0 || column >= int(columns_.size()))
        return;
    filters_[column] = acceptedTexts;
    Reset();
}

void DBGridModel::ClearFilter(int column)
{
    // The reset is skipped when the column had no filter, which spares the views a needless
    // rebuild.
    if (filters_.erase(column) > 0)
        Reset();
}

void DBGridModel::ClearFilters()
{
    filters_.clear();
    Reset();
}

// The list is empty for an unfiltered column, and also for a filter that accepts nothing.
QStringList DBGridModel::ColumnFilter(int column) const
{
    const auto found = filters_.find(column);
    return found == filters_.end() ? QStringList() : found->second;
}

void DBGridModel::GroupBy(const QStringList &fieldNames)
{
    groupFields_ = fieldNames;
    // The old paths belong to the previous fields, so they go, and the new groups start collapsed.
    expanded_.clear();
    Reset();
}

void DBGridModel::ExpandAll()
{
    expanded_ = map_.Paths();
    Reshow();
}

void DBGridModel::CollapseAll()
{
    expanded_.clear();
    Reshow();
}

void DBGridModel::ToggleGroup(int viewRow)
{
    // The header lives inside map_, so its path is used before Reshow changes the map.
    const GridRows::Header *header = map_.HeaderAt(viewRow);
    if (!header)
        return;
    if (header->expanded)
        expanded_.remove(header->path);
    else
        expanded_.insert(header->path);
    Reshow();
}

QStringList DBGridModel::DistinctTexts(int column) const
{
    Field *field = FieldOf(column);
    if (!field)
        return {};
    // The first row of each text stands for it in the order of values.
    QHash<QString, int> seen;
    std::vector<int> rows;
    // Goes over the whole dataset, filtered rows included, so that a text hidden by the present
    // filter can be chosen again.
    for (int row = 0; row < map_.DatasetCount(); ++row) {
        const QString text = CellText(row, column);
        if (!seen.contains(text)) {
            seen.insert(text, row);
            rows.push_back(row);
        }
    }
    const QCollator collator(CollationLocale());
    // Compares values, not texts: 9 comes before 10, while as texts "10" would come first.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return CompareGridValues(field->ValueAt(a), field->ValueAt(b), collator) < 0;
    });
    QStringList texts;
    for (int row : rows)
        texts << CellText(row, column);
    return texts;
}

void DBGridModel::Attach()
{
    // The old connections go first; otherwise a replaced source would keep driving the grid, and
    // attaching the same one twice would answer each signal twice.
    for (const auto &connection : connections_)
        disconnect(connection);
    connections_.clear();
    if (!source_)
        return;
    DataSource *s = source_;
    // The notifications of a whole change (opened, closed, read again, the controls back) fill
    // the grid once: the first resets it, the others are let pass.
    const auto whole = [this](auto follow) {
        // Wraps a reaction in three outcomes: outside a whole change it runs as it is, the first
        // notification of a whole change resets the grid instead, and repeated ones do nothing.
        return [this, follow] {
            Dataset *dataset = DataSet();
            if (!WholeChangeFilter::Telling(dataset))
                follow();
            else if (!whole_.Repeats(dataset))
                Reset();
        };
    };
    connections_ << connect(s, &DataSource::layoutChanged, this, whole([this] { Reset(); }))
                 << connect(s, &DataSource::dataSetChanged, this, &DBGridModel::Reset)
                 << connect(s, &DataSource::stateChanged, this, whole([this] {
                                // A count that differs from the map's means rows came or went
                                // unannounced, so everything is built again; otherwise the state
                                // concerns the current row alone.
                                Dataset *dataset = DataSet();
                                if (!dataset || !dataset->Active() ||
                                    dataset->RecordCount() != map_.DatasetCount())
                                    Reset();
                                else
                                    RowChanged(dataset->CurrentRow());
                            }))
                 << connect(s, &DataSource::scrolled, this, whole([this] {
                                if (Dataset *dataset = DataSet())
                                    emit currentRowChanged(dataset->CurrentRow());
                            }))
                 // A row posted, cancelled or read again may have moved among the rows shown.
                 << connect(s, &DataSource::recordChanged, this,
                            [this](int row) {
                                if (!Remap())
                                    RowChanged(row);
                            })
                 << connect(s, &DataSource::dataChanged, this,
                            [this, wholeRecord = whole([this] {
                                       if (Dataset *dataset = DataSet())
                                           RowChanged(dataset->CurrentRow());
                                   })](Field *field) {
                                // No field means the change is of the record as a whole, and that
                                // one passes through the whole-change wrapper; the change of a
                                // single field is followed directly.
                                if (!field) {
                                    wholeRecord();
                                    return;
                                }
                                // Rebuilding the map reads all the rows, so here it is done only
                                // for a field that sorts, filters or groups. If no row moved, the
                                // current row is repainted below.
                                if (OrdersRows(field) && Remap())
                                    return;
                                if (Dataset *dataset = DataSet())
                                    RowChanged(dataset->CurrentRow());
                            })
                 // Every row shows the field's new format (the footer's sums too).
                 << connect(s, &DataSource::formatChanged, this,
                            [this] {
                                if (rowCount() > 0)
                                    emit dataChanged(index(0, 0),
                                                     index(rowCount() - 1, columnCount() - 1));
                                emit valuesChanged();
                            })
                 // Sorted, filtered or grouped rows are mapped again as a whole.
                 << connect(s, &DataSource::rowInserted, this,
                            [this](int row) {
                                // The new row's place depends on its values, or it may be filtered
                                // out, so no single view row can be announced.
                                if (Mapped()) {
                                    Reset();
                                    return;
                                }
                                beginInsertRows({}, row, row);
                                // The map grows between begin and end: views still count 5 rows
                                // when the insertion is announced and 6 once it ends.
                                map_.SetIdentity(DataSet()->RecordCount());
                                endInsertRows();
                                emit valuesChanged();
                                emit currentRowChanged(DataSet()->CurrentRow());
                            })
                 << connect(s, &DataSource::rowRemoved, this, [this](int row) {
                        if (Mapped()) {
                            Reset();
                            return;
                        }
                        beginRemoveRows({}, row, row);
                        // A dataset that is closed by now counts as having no rows.
                        map_.SetIdentity(DataSet()->Active() ? DataSet()->RecordCount() : 0);
                        endRemoveRows();
                        emit valuesChanged();
                        emit currentRowChanged(DataSet()->CurrentRow());
                    });
}

void DBGridModel::Reset()
{
    // The map is rebuilt before any signal goes out, so that listeners already read the new rows.
    ColumnsChanged();
    emit valuesChanged();
    Dataset *dataset = DataSet();
    emit currentRowChanged(dataset && dataset->Active() ? dataset->CurrentRow() : -1);
}

// Takes a dataset row. It is checked against the map's count, because the dataset may have gained
// rows the map has not followed yet.
void DBGridModel::RowChanged(int row)
{
    if (row < 0 || row >= map_.DatasetCount())
        return;
    const int viewRow = map_.ViewRow(row);
    if (viewRow >= 0)
        emit dataChanged(index(viewRow, 0), index(viewRow, columnCount() - 1));
    // Sent even when the row has no cell, since a row inside a collapsed group still counts in the
    // footer.
    emit valuesChanged();
}

int DBGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : map_.ViewCount();
}

int DBGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QString DBGridModel::CellText(int row, int column) const
{
    // A row the map does not know yet reads as empty, even if the dataset already has it.
    if (row >= map_.DatasetCount())
        return {};
    return TextAt(row, column);
}

QString DBGridModel::TextAt(int row, int column) const
{
    Field *field = FieldOf(column);
    if (!field || row < 0 || row >= DataSet()->RecordCount())
        return {};
    const QString &format = columns_[size_t(column)].DisplayFormat();
    // The column's own format takes precedence; without one the field decides how its value shows.
    if (format.isEmpty())
        return field->DisplayTextAt(row);
    return Formatted(format, field->ValueAt(row));
}

// Reads many cells at a stroke for measuring: fields and formats are looked up once per column and
// the record is switched once per row, where CellText and StyleOf would repeat both for each cell.
// Empty texts are not visited.
void DBGridModel::ForEachCellText(const std::vector<int> &columns, int firstViewRow,
                                  int lastViewRow, const CellTextVisitor &visit) const
{
    struct Read {
        std::size_t index;
        int column;
        Field *field;
        const QString *format;
        QString text;
    };
    std::vector<Read> reads;
    // Columns without a field drop out, but `index` keeps the place in the caller's list: for
    // columns 4, 7 and 9 with no field behind 7, the visitor gets 0 and 2.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (Field *field = FieldOf(columns[i]))
            reads.push_back(
                {i, columns[i], field, &columns_[size_t(columns[i])].DisplayFormat(), QString()});
    if (reads.empty())
        return;
    Dataset *dataset = DataSet();
    Application &app = Application::Of(parent());
    auto *self = const_cast<DBGridModel *>(this);
    // One cell's style as StyleOf reads it, each cell guarded on its own: a failing cell is
    // reported and leaves the other cells of its row their styles.
    struct Cell {
        const DBGridModel *model;
        int row = -1;
        int column = -1;
        CellStyle style;
    } cell{this, -1, -1, CellStyle()};
    // Made once and bound to `cell`, which is refilled before each call, so no function object is
    // built per cell.
    const std::function<void()> readStyle = [&cell] {
        cell.model->OnGetCellStyle(cell.row, cell.column, cell.style);
    };
    const int last = qMin(lastViewRow, rowCount() - 1);
    for (int viewRow = qMax(0, firstViewRow); viewRow <= last; ++viewRow) {
        const int row = map_.DatasetRow(viewRow);
        // Skips rows with no dataset row behind them, and those the dataset no longer has although
        // the map still counts them.
        if (row < 0 || row >= map_.DatasetCount() || row >= dataset->RecordCount())
            continue;
        bool any = false;
        for (Read &r : reads) {
            r.text = r.format->isEmpty() ? r.field->DisplayTextAt(row)
                                         : Formatted(*r.format, r.field->ValueAt(row));
            any = any || !r.text.isEmpty();
        }
        // Decided before the record is switched, so an all-empty row never reaches the style
        // callback.
        if (!any)
            continue;
        if (!OnGetCellStyle) {
            for (const Read &r : reads)
                if (!r.text.isEmpty())
                    visit(r.index, r.text, std::nullopt);
            continue;
        }
        // The callback reads the row's fields as if it were the current one.
        dataset->WithRecord(row, [&] {
            for (const Read &r : reads) {
                if (r.text.isEmpty())
                    continue;
                cell.row = row;
                cell.column = r.column;
                // Starts clean each time, or the font of one cell would carry over to the next
                // whose callback sets none.
                cell.style = CellStyle();
                app.Guard(self, readStyle);
                visit(r.index, r.text, cell.style.font);
            }
        });
    }
}

// Whatever does not match the checked value counts as unticked, null included, not just the
// column's unchecked value.
bool DBGridModel::CellChecked(int row, int column) const
{
    Field *field = FieldOf(column);
    if (!field || row < 0 || row >= DataSet()->RecordCount())
        return false;
    const Variant value = field->ValueAt(row);
    return !value.IsNull() &&
           MatchesCheckValue(columns_[size_t(column)].ValueChecked(), value.AsString());
}

// The caption is read with `row` as the current record, so it can differ from row to row; if
// reading it raises, it stays empty. The column is indexed without a check, so the caller must
// pass a valid one.
QString DBGridModel::CellButtonText(int row, int column) const
{
    const GridColumn &col = columns_[size_t(column)];
    Dataset *dataset = DataSet();
    QString text;
    if (!dataset || !dataset->Active() || row < 0 || row >= map_.DatasetCount())
        return text;
    Application::Of(parent()).Guard(const_cast<DBGridModel *>(this), [&] {
        dataset->WithRecord(row, [&] { text = col.CellButtonCaption(); });
    });
    return text;
}

// Runs the callback again for each style role data() is asked for, several times per painted cell,
// so a handler should be quick and change nothing. What it had set before raising still applies.
CellStyle DBGridModel::StyleOf(int row, int column) const
{
    CellStyle style;
    Dataset *dataset = DataSet();
    if (!OnGetCellStyle || !dataset)
        return style;
    // The callback reads the fields of the painted row as if it were the current one.
    Application::Of(parent()).Guard(const_cast<DBGridModel *>(this), [&] {
        dataset->WithRecord(row, [&] { OnGetCellStyle(row, column, style); });
    });
    return style;
}

QVariant DBGridModel::GroupData(const GridRows::Header &header, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        // The header row spans the columns from the first, which carries its text.
        return column == 0 ? QVariant(header.text) : QVariant();
    case Qt::DecorationRole:
        if (column != 0)
            return {};
        return QApplication::style()->standardIcon(header.expanded ? QStyle::SP_ArrowDown
                                                                   : QStyle::SP_ArrowRight);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // A QColor and not a brush, because the delegate's paint takes it out as a colour.
        return QApplication::palette().color(QPalette::Button);
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        return font;
    }
    default:
        return {};
    }
}

QVariant DBGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    // Headers are answered first, as they have no dataset row for the code below to read.
    if (const GridRows::Header *header = map_.HeaderAt(index.row()))
        return GroupData(*header, index.column(), role);
    const int row = map_.DatasetRow(index.row());
    const GridColumn &column = columns_[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        // A check column shows its box only, never the stored value beside it.
        return column.CheckBox() ? QVariant() : QVariant(CellText(row, index.column()));
    case Qt::EditRole: {
        Field *field = FieldOf(index.column());
        if (!field)
            return {};
        // In the current row the editor starts from the field's own Text(), free of the column's
        // display format; other rows give the text they show.
        if (row == DataSet()->CurrentRow())
            return field->Text();
        return CellText(row, index.column());
    }
    case Qt::CheckStateRole:
        if (!column.CheckBox())
            return {};
        return CellChecked(row, index.column()) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // As a plain int, which the views read too: a meta-type of a flags type registered from
        // a plug-in would point into the library after it is unloaded and loaded again.
        return int(column.Alignment().value_or(AlignmentOf(FieldOf(index.column()))));
    case Qt::BackgroundRole: {
        // An unset colour becomes an empty variant, which leaves the view its usual one.
        const QColor color = StyleOf(row, index.column()).background;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor color = StyleOf(row, index.column()).foreground;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::FontRole: {
        const auto font = StyleOf(row, index.column()).font;
        return font ? QVariant(*font) : QVariant();
    }
    case MarkRole: {
        const QColor color = StyleOf(row, index.column()).mark;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    default:
        return {};
    }
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &column = columns_[size_t(section)];
    if (role == Qt::DisplayRole)
        return column.Caption();
    // Follows the same rule as the cells, so a title lines up with its values.
    if (role == Qt::TextAlignmentRole)
        return int(column.Alignment().value_or(AlignmentOf(FieldOf(section))));
    if (role == Qt::BackgroundRole && column.HeaderColor().isValid())
        return column.HeaderColor();
    if (role == Qt::DecorationRole && !column.HeaderIcon().isNull())
        return column.HeaderIcon();
    if (role == Qt::FontRole && IsColumnFiltered(section)) {
        // A filtered column says so in its title.
        QFont font;
        font.setItalic(true);
        font.setUnderline(true);
        return font;
    }
    return {};
}

bool DBGridModel::Editable(int column) const
{
    Field *field = FieldOf(column);
    Dataset *dataset = DataSet();
    // The field is tested before the column is indexed and the dataset read, as it is null for a
    // bad column or a closed dataset. Only fields of kind Data take input.
    return !readOnly_ && field && !columns_[size_t(column)].ReadOnly() && !field->ReadOnly() &&
           field->Kind() == FieldKind::Data && !dataset->ReadOnly;
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (IsGroupRow(index.row()))
        return flags;
    // A check column is tickable instead of editable, so no text editor opens over its box.
    if (Editable(index.column()))
        flags |= columns_[size_t(index.column())].CheckBox() ? Qt::ItemIsUserCheckable
                                                             : Qt::ItemIsEditable;
    return flags;
}

bool DBGridModel::WriteText(int row, int column, const QString &text)
{
    Dataset *dataset = DataSet();
    return Application::Of(parent()).Guard(this, [&] {
        // Moving comes first: if the row being left refuses and raises, the remaining steps are
        // skipped and the text does not land in the wrong row.
        MoveToRow(*dataset, row);
        // Edit is called only when no edit or insertion is under way, so further cells of the same
        // row join the one in progress.
        if (dataset->State() != dsEdit && dataset->State() != dsInsert)
            dataset->Edit();
        bool removed = false;
        FieldOf(column)->SetText(WithoutControlCharacters(text, &removed));
        // The user is told after the cleaned text has been accepted; if SetText raises, this
        // message does not appear.
        if (removed)
            Dialogs().Information(
                ControlCharactersRemoved(FieldCaption(*FieldOf(column), this), this));
        if (columns_[size_t(column)].ImmediatePost())
            dataset->Post();
    });
}

bool DBGridModel::WriteCheck(int row, int column, bool checked)
{
    Dataset *dataset = DataSet();
    const GridColumn &col = columns_[size_t(column)];
    return Application::Of(parent()).Guard(this, [&] {
        MoveToRow(*dataset, row);
        // Asked after the move, so the handler reads the clicked row's fields, and before Edit, so
        // a refusal does not put the dataset into edit.
        if (OnCheckClick)
            OnCheckClick(row, column, checked);
        if (dataset->State() != dsEdit && dataset->State() != dsInsert)
            dataset->Edit();
        FieldOf(column)->SetAsString(
            CheckValueToWrite(checked ? col.ValueChecked() : col.ValueUnchecked()));
        if (col.ImmediatePost())
            dataset->Post();
    });
}

bool DBGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // An invalid index, or a view row with no dataset row, is turned down here.
    const int row = index.isValid() ? map_.DatasetRow(index.row()) : -1;
    if (row < 0 || !Editable(index.column()))
        return false;
    // The index may not outlive the write: a written value can move the rows shown.
    const QPersistentModelIndex cell(index);
    bool written = false;
    if (role == Qt::CheckStateRole && columns_[size_t(index.column())].CheckBox())
        written = WriteCheck(row, index.column(), value.toInt() == Qt::Checked);
    else if (role == Qt::EditRole)
        written = WriteText(row, index.column(), value.toString());
    // A refused change shows the stored value again.
    if (cell.isValid())
        emit dataChanged(cell, cell);
    return written;
}

} // namespace vex::platform
