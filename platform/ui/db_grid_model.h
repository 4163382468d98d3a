#pragma once
// The table model of a data grid. It reads the dataset live, row by row, without copying it:
// texts come from the fields (or the column's own picture), colours from the grid's callback.
// It follows the dataset's changes (opened, rows added or removed, values changed, current row
// moved) and writes edits in place and ticks of check columns back into the fields.
#include "platform/ui/grid_column.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>

#include <deque>
#include <functional>
#include <optional>

namespace vex::platform {

class DataSource;
class Dataset;
class Field;

// How one cell is painted; what the callback leaves unset keeps the grid's look.
struct CellStyle {
    QColor background;
    QColor foreground;
    std::optional<QFont> font;
};

class DBGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DBGridModel(const std::deque<GridColumn> &columns, QObject *parent = nullptr);

    DataSource *GetDataSource() const;
    void SetDataSource(DataSource *source);
    Dataset *DataSet() const;
    // The field of a column while the dataset is open, else nullptr.
    Field *FieldOf(int column) const;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // The columns changed (added, shown, hidden, retitled).
    void ColumnsChanged();

    // The text a cell shows.
    QString CellText(int row, int column) const;
    bool CellChecked(int row, int column) const;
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
    bool Editable(int column) const;
    CellStyle StyleOf(int row, int column) const;
    bool WriteCheck(int row, int column, bool checked);
    bool WriteText(int row, int column, const QString &text);

    const std::deque<GridColumn> &columns_;
    QPointer<DataSource> source_;
    bool readOnly_ = false;
    int rows_ = 0;
    QList<QMetaObject::Connection> connections_;
};

} // namespace vex::platform
