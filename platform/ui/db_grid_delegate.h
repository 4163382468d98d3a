#pragma once
// The in-place editor of a data grid: a one-line edit that takes its field's input mask, with the
// column's button beside it when the column has one (the search of a code column). A click on
// the button first writes what was typed, then runs the column's handler.
#include "platform/ui/grid_column.h"

#include <QStyledItemDelegate>

#include <deque>

namespace vex::platform {

class DBGridModel;

class DBGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    DBGridDelegate(const std::deque<GridColumn> &columns, DBGridModel *model, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QString MaskOf(int column) const;
    void ButtonClicked(QWidget *editor, int column);

    const std::deque<GridColumn> &columns_;
    DBGridModel *model_;
};

} // namespace vex::platform
