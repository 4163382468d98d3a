#pragma once
// The rows of a dataset grouped on two levels by two of its fields, as an expandable tree: each
// first-level group holds second-level groups, which hold the rows. The grouping fields are not
// shown as columns. One column may be a check box: a click asks OnCheckClick to write the row, and
// the box then shows what the dataset holds.
//
//     grade->SetDataSource(DS_Material);
//     grade->SetGroups("FAMILIA", "GRUPO");
//     grade->AddColumn("SELECIONA", "", 24).SetCheckBox("1", "0");
//     grade->AddColumn("CODIGO_MATERIAL", "Código", 80);
//     grade->OnCheckClick = [this](int row, bool checked) { Marca(row, checked); };
#include "platform/ui/grid_column.h"

#include <QWidget>

#include <deque>
#include <functional>

class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace vex::platform {

class DataSource;
class Dataset;

class DBGroupedGrid : public QWidget {
    Q_OBJECT
public:
    explicit DBGroupedGrid(QWidget *parent = nullptr);

    QTreeView *View() const { return view_; }
    QStandardItemModel *Model() const { return model_; }

    void SetDataSource(DataSource *source);
    Dataset *DataSet() const;
    // The fields whose texts name the groups of the first and the second level.
    void SetGroups(const QString &firstField, const QString &secondField);
    GridColumn &AddColumn(const QString &fieldName, const QString &caption, int width = 64);
    int ColumnCount() const { return int(columns_.size()); }
    GridColumn &Column(int index) { return columns_.at(size_t(index)); }

    void ExpandAll();
    void CollapseAll();

    // The captions of the first-level groups, and of the second-level groups of one of them.
    QStringList FirstLevelGroups() const;
    QStringList SecondLevelGroups(int firstLevel) const;
    // The dataset rows under a second-level group, in order.
    QList<int> RowsOf(int firstLevel, int secondLevel) const;
    // The leaf item of a dataset row in a column (nullptr when the row is not shown).
    QStandardItem *ItemOfRow(int row, int column) const;
    bool IsExpanded(int firstLevel, int secondLevel = -1) const;

    // Before a check box of a row is written; raising (Abort too) refuses it.
    std::function<void(int row, bool checked)> OnCheckClick;

private:
    void Rebuild();
    void RefreshRow(int row);
    void FillRow(int row, const QList<QStandardItem *> &items);
    void ItemChanged(QStandardItem *item);

    DataSource *source_ = nullptr;
    QString firstField_;
    QString secondField_;
    std::deque<GridColumn> columns_;
    QTreeView *view_;
    QStandardItemModel *model_;
    bool filling_ = false;
};

} // namespace vex::platform
