#include "platform/ui/db_grid_model.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/ui/application.h"
#include "platform/ui/check_values.h"

namespace vex::platform {

namespace {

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
    if (value.IsNull())
        return {};
    if (value.GetType() == Variant::Type::DateTime)
        return FormatDateTime(format, value.DateTimeValue());
    if (value.IsNumeric())
        return FormatDecimal(format, value.AsDecimal());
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
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

void DBGridModel::ColumnsChanged()
{
    beginResetModel();
    Dataset *dataset = DataSet();
    rows_ = dataset && dataset->Active() ? dataset->RecordCount() : 0;
    endResetModel();
}

void DBGridModel::Attach()
{
    for (const auto &connection : connections_)
        disconnect(connection);
    connections_.clear();
    if (!source_)
        return;
    DataSource *s = source_;
    connections_ << connect(s, &DataSource::layoutChanged, this, &DBGridModel::Reset)
                 << connect(s, &DataSource::dataSetChanged, this, &DBGridModel::Reset)
                 << connect(s, &DataSource::stateChanged, this,
                            [this] {
                                Dataset *dataset = DataSet();
                                if (!dataset || !dataset->Active() ||
                                    dataset->RecordCount() != rows_)
                                    Reset();
                                else
                                    RowChanged(dataset->CurrentRow());
                            })
                 << connect(s, &DataSource::scrolled, this,
                            [this] {
                                if (Dataset *dataset = DataSet())
                                    emit currentRowChanged(dataset->CurrentRow());
                            })
                 << connect(s, &DataSource::recordChanged, this, &DBGridModel::RowChanged)
                 << connect(s, &DataSource::dataChanged, this,
                            [this](Field *) {
                                if (Dataset *dataset = DataSet())
                                    RowChanged(dataset->CurrentRow());
                            })
                 << connect(s, &DataSource::rowInserted, this,
                            [this](int row) {
                                beginInsertRows({}, row, row);
                                rows_ = DataSet()->RecordCount();
                                endInsertRows();
                                emit valuesChanged();
                                emit currentRowChanged(DataSet()->CurrentRow());
                            })
                 << connect(s, &DataSource::rowRemoved, this, [this](int row) {
                        beginRemoveRows({}, row, row);
                        rows_ = DataSet()->Active() ? DataSet()->RecordCount() : 0;
                        endRemoveRows();
                        emit valuesChanged();
                        emit currentRowChanged(DataSet()->CurrentRow());
                    });
}

void DBGridModel::Reset()
{
    ColumnsChanged();
    emit valuesChanged();
    Dataset *dataset = DataSet();
    emit currentRowChanged(dataset && dataset->Active() ? dataset->CurrentRow() : -1);
}

void DBGridModel::RowChanged(int row)
{
    if (row < 0 || row >= rows_)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit valuesChanged();
}

int DBGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DBGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QString DBGridModel::CellText(int row, int column) const
{
    Field *field = FieldOf(column);
    if (!field || row < 0 || row >= rows_)
        return {};
    const QString &format = columns_[size_t(column)].DisplayFormat();
    if (format.isEmpty())
        return field->DisplayTextAt(row);
    return Formatted(format, field->ValueAt(row));
}

bool DBGridModel::CellChecked(int row, int column) const
{
    Field *field = FieldOf(column);
    if (!field)
        return false;
    const Variant value = field->ValueAt(row);
    return !value.IsNull() &&
           MatchesCheckValue(columns_[size_t(column)].ValueChecked(), value.AsString());
}

QString DBGridModel::CellButtonText(int row, int column) const
{
    const GridColumn &col = columns_[size_t(column)];
    Dataset *dataset = DataSet();
    QString text;
    if (!dataset || !dataset->Active() || row < 0 || row >= rows_)
        return text;
    Application::Of(parent()).Guard(const_cast<DBGridModel *>(this), [&] {
        dataset->WithRecord(row, [&] { text = col.CellButtonCaption(); });
    });
    return text;
}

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

QVariant DBGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const GridColumn &column = columns_[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return column.CheckBox() ? QVariant() : QVariant(CellText(index.row(), index.column()));
    case Qt::EditRole: {
        Field *field = FieldOf(index.column());
        if (!field)
            return {};
        if (index.row() == DataSet()->CurrentRow())
            return field->Text();
        return CellText(index.row(), index.column());
    }
    case Qt::CheckStateRole:
        if (!column.CheckBox())
            return {};
        return CellChecked(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // As a plain int, which the views read too: a meta-type of a flags type registered from
        // a plug-in would point into the library after it is unloaded and loaded again.
        return int(column.Alignment().value_or(AlignmentOf(FieldOf(index.column()))));
    case Qt::BackgroundRole: {
        const QColor color = StyleOf(index.row(), index.column()).background;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor color = StyleOf(index.row(), index.column()).foreground;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::FontRole: {
        const auto font = StyleOf(index.row(), index.column()).font;
        return font ? QVariant(*font) : QVariant();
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
    if (role == Qt::TextAlignmentRole)
        return int(column.Alignment().value_or(AlignmentOf(FieldOf(section))));
    if (role == Qt::BackgroundRole && column.HeaderColor().isValid())
        return column.HeaderColor();
    return {};
}

bool DBGridModel::Editable(int column) const
{
    Field *field = FieldOf(column);
    Dataset *dataset = DataSet();
    return !readOnly_ && field && !columns_[size_t(column)].ReadOnly() && !field->ReadOnly() &&
           field->Kind() == FieldKind::Data && !dataset->ReadOnly;
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (Editable(index.column()))
        flags |= columns_[size_t(index.column())].CheckBox() ? Qt::ItemIsUserCheckable
                                                             : Qt::ItemIsEditable;
    return flags;
}

bool DBGridModel::WriteText(int row, int column, const QString &text)
{
    Dataset *dataset = DataSet();
    return Application::Of(parent()).Guard(this, [&] {
        MoveToRow(*dataset, row);
        if (dataset->State() != dsEdit && dataset->State() != dsInsert)
            dataset->Edit();
        FieldOf(column)->SetText(text);
    });
}

bool DBGridModel::WriteCheck(int row, int column, bool checked)
{
    Dataset *dataset = DataSet();
    const GridColumn &col = columns_[size_t(column)];
    return Application::Of(parent()).Guard(this, [&] {
        MoveToRow(*dataset, row);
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
    if (!index.isValid() || !Editable(index.column()))
        return false;
    bool written = false;
    if (role == Qt::CheckStateRole && columns_[size_t(index.column())].CheckBox())
        written = WriteCheck(index.row(), index.column(), value.toInt() == Qt::Checked);
    else if (role == Qt::EditRole)
        written = WriteText(index.row(), index.column(), value.toString());
    // A refused change shows the stored value again.
    emit dataChanged(index, index);
    return written;
}

} // namespace vex::platform
