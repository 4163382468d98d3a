#pragma once
// The in-place editor of a data grid: a one-line edit that takes its field's input mask, with the
// column's button beside it when the column has one (the search of a code column). A click on
// the button first writes what was typed, then runs the column's handler.
// It also draws the buttons that live inside the cells of a column (SetCellButton) and runs
// their handler when one is clicked.
#include "platform/ui/grid_column.h"

#include <QStyledItemDelegate>

#include <deque>

namespace vex::platform {

class DBGridModel;

// Where the button inside a cell is drawn: at the cell's right end, wide enough for its caption
// and at least square.
QRect CellButtonArea(const QRect &cell, const QString &caption, const QFontMetrics &metrics);

class DBGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    DBGridDelegate(const std::deque<GridColumn> &columns, DBGridModel *model, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    QString MaskOf(int column) const;
    void ButtonClicked(QWidget *editor, int column);
    bool HasCellButton(const QModelIndex &index) const;
    // The cell's corner mark (DBGridModel::MarkRole), when it has one.
    static void PaintMark(QPainter *painter, const QRect &cell, const QModelIndex &index);
    void CellButtonClicked(const QWidget *view, const QModelIndex &index);

    const std::deque<GridColumn> &columns_;
    DBGridModel *model_;
    // A text the field refused: the cell's editor opens again with it.
    struct Refused {
        int row = -1;
        int column = -1;
        QString text;
    } refused_;
};

} // namespace vex::platform
