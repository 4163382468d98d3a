/*
 * Shows a dataset as a three-level tree: groups of a first field, groups of a second field inside
 * them, and the dataset rows as leaves. Rebuild reads the whole dataset into the item model, and
 * each leaf item keeps its dataset row number under RowRole, which is how later changes find their
 * way back to it. A change to one record takes the shorter path through RefreshRow, which refills
 * only that leaf's cells. A tick travels the other way: ItemChanged passes it to OnCheckClick and
 * then reads the row again from the dataset.
 */
#include "platform/ui/db_grouped_grid.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/application.h"

#include <QSet>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace vex::platform {

namespace {

// The dataset row a leaf item stands for.
constexpr int RowRole = Qt::UserRole + 1;

} // namespace

DBGroupedGrid::DBGroupedGrid(QWidget *parent)
    : QWidget(parent), view_(new QTreeView(this)), model_(new QStandardItemModel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setModel(model_);
    view_->setAlternatingRowColors(true);
    // Stops text editors only; check boxes can still be ticked, since that depends on the item
    // being checkable.
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The view measures one row and uses its height for them all, which spares it measuring every
    // row of a large dataset.
    view_->setUniformRowHeights(true);
    connect(model_, &QStandardItemModel::itemChanged, this, &DBGroupedGrid::ItemChanged);
}

void DBGroupedGrid::SetDataSource(DataSource *source)
{
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        // The test for an empty tree lets a dataset that has just opened fill it. Once groups are
        // shown, only closing, or losing the dataset, rebuilds from here.
        connect(source_, &DataSource::stateChanged, this, [this] {
            // Editing a row changes the state too: only opening and closing rebuild.
            if (!DataSet() || DataSet()->State() == dsInactive || model_->rowCount() == 0)
                Rebuild();
        });
        connect(source_, &DataSource::recordChanged, this, &DBGroupedGrid::RefreshRow);
        connect(source_, &DataSource::layoutChanged, this, &DBGroupedGrid::Rebuild);
    }
    Rebuild();
}

Dataset *DBGroupedGrid::DataSet() const
{
    return source_ ? source_->DataSet() : nullptr;
}

void DBGroupedGrid::SetGroups(const QString &firstField, const QString &secondField)
{
    firstField_ = firstField;
    secondField_ = secondField;
    Rebuild();
}

GridColumn &DBGroupedGrid::AddColumn(const QString &fieldName, const QString &caption, int width)
{
    // The column gets a callback that rebuilds the grid.
    columns_.emplace_back(fieldName, caption, width, [this] { Rebuild(); });
    Rebuild();
    return columns_.back();
}

void DBGroupedGrid::ExpandAll()
{
    view_->expandAll();
}

void DBGroupedGrid::CollapseAll()
{
    view_->collapseAll();
}

QStringList DBGroupedGrid::FirstLevelGroups() const
{
    QStringList grupos;
    for (int i = 0; i < model_->rowCount(); ++i)
        grupos << model_->item(i)->text();
    return grupos;
}

QStringList DBGroupedGrid::SecondLevelGroups(int firstLevel) const
{
    QStringList grupos;
    const QStandardItem *primeiro = model_->item(firstLevel);
    for (int i = 0; primeiro && i < primeiro->rowCount(); ++i)
        grupos << primeiro->child(i)->text();
    return grupos;
}

QList<int> DBGroupedGrid::RowsOf(int firstLevel, int secondLevel) const
{
    QList<int> linhas;
    // An index out of range gives a null item, so the result is an empty list.
    const QStandardItem *primeiro = model_->item(firstLevel);
    const QStandardItem *segundo = primeiro ? primeiro->child(secondLevel) : nullptr;
    for (int i = 0; segundo && i < segundo->rowCount(); ++i)
        linhas << segundo->child(i)->data(RowRole).toInt();
    return linhas;
}

// Walks the tree until a leaf carries the row number, so the cost grows with the rows shown. The
// number is read from the leaf's first cell, then `column` picks the cell to return.
QStandardItem *DBGroupedGrid::ItemOfRow(int row, int column) const
{
    for (int i = 0; i < model_->rowCount(); ++i) {
        const QStandardItem *primeiro = model_->item(i);
        for (int j = 0; j < primeiro->rowCount(); ++j) {
            const QStandardItem *segundo = primeiro->child(j);
            for (int k = 0; k < segundo->rowCount(); ++k) {
                if (segundo->child(k)->data(RowRole).toInt() == row)
                    return segundo->child(k, column);
            }
        }
    }
    return nullptr;
}

bool DBGroupedGrid::IsExpanded(int firstLevel, int secondLevel) const
{
    QModelIndex indice = model_->index(firstLevel, 0);
    // A negative `secondLevel` asks about the first-level group itself.
    if (secondLevel >= 0)
        indice = model_->index(secondLevel, 0, indice);
    return view_->isExpanded(indice);
}

void DBGroupedGrid::Rebuild()
{
    // The groups open before stay open when the rows are read again.
    QSet<QString> abertos;
    for (int i = 0; i < model_->rowCount(); ++i) {
        const QStandardItem *primeiro = model_->item(i);
        if (view_->isExpanded(primeiro->index()))
            abertos << primeiro->text();
        for (int j = 0; j < primeiro->rowCount(); ++j) {
            // The null character keeps the two texts apart: "A" with "BC" and "AB" with "C" would
            // otherwise give the same key. It also tells a second-level key from a first-level
            // one.
            if (view_->isExpanded(primeiro->child(j)->index()))
                abertos << primeiro->text() + QChar(0) + primeiro->child(j)->text();
        }
    }
    // With the model silent the view learns nothing of the clearing and the new rows, which is why
    // it is reset below, before any group is expanded again.
    const QSignalBlocker semAvisos(model_);
    filling_ = true;
    model_->clear();
    QStringList titulos;
    for (const GridColumn &coluna : columns_)
        titulos << coluna.Caption();
    // Clearing the model dropped the headings too, so they are set each time.
    model_->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < ColumnCount(); ++i) {
        view_->setColumnWidth(i, columns_[size_t(i)].Width());
        view_->setColumnHidden(i, !columns_[size_t(i)].Visible());
    }
    Dataset *dataset = DataSet();
    // Both group fields must be named; with either one empty the tree has headings and no rows.
    if (dataset && dataset->Active() && !firstField_.isEmpty() && !secondField_.isEmpty()) {
        const Field *primeiro = dataset->FieldByName(firstField_);
        const Field *segundo = dataset->FieldByName(secondField_);
        QStandardItem *grupo1 = nullptr;
        QStandardItem *grupo2 = nullptr;
        for (int linha = 0; linha < dataset->RecordCount(); ++linha) {
            const QString texto1 = primeiro->DisplayTextAt(linha);
            const QString texto2 = segundo->DisplayTextAt(linha);
            // A group starts whenever the text differs from the row before, so rows of one group
            // must be adjacent in the dataset. Rows A/X, A/X, A/Y, B/Y give A with X (rows 0, 1)
            // and Y (row 2), then B with Y (row 3); a later A/X would open a second A.
            if (!grupo1 || grupo1->text() != texto1) {
                grupo1 = new QStandardItem(texto1);
                model_->appendRow(grupo1);
                // Without this, B/Y coming right after A/Y would be added to the Y under A.
                grupo2 = nullptr;
            }
            if (!grupo2 || grupo2->text() != texto2) {
                grupo2 = new QStandardItem(texto2);
                grupo1->appendRow(grupo2);
            }
            QList<QStandardItem *> itens;
            // Hidden columns get an item too, so an item's place in the list is its column's
            // index.
            for (int c = 0; c < ColumnCount(); ++c)
                itens << new QStandardItem;
            FillRow(linha, itens);
            grupo2->appendRow(itens);
        }
    }
    filling_ = false;
    view_->reset();
    for (int i = 0; i < model_->rowCount(); ++i) {
        const QStandardItem *primeiro = model_->item(i);
        if (abertos.contains(primeiro->text()))
            view_->expand(primeiro->index());
        for (int j = 0; j < primeiro->rowCount(); ++j) {
            if (abertos.contains(primeiro->text() + QChar(0) + primeiro->child(j)->text()))
                view_->expand(primeiro->child(j)->index());
        }
    }
}

void DBGroupedGrid::FillRow(int row, const QList<QStandardItem *> &items)
{
    Dataset *dataset = DataSet();
    for (int c = 0; c < items.size(); ++c) {
        const GridColumn &coluna = columns_[size_t(c)];
        QStandardItem *item = items[c];
        // Set before the field is looked up, so a cell whose field is not found stays blank but
        // still knows its row.
        item->setData(row, RowRole);
        item->setEditable(false);
        const Field *campo = dataset->FindField(coluna.FieldName());
        if (!campo)
            continue;
        if (coluna.CheckBox()) {
            // A read-only column still shows its box, because the check state is set below, but
            // the user can't change it.
            item->setCheckable(!coluna.ReadOnly());
            // The box is ticked only when the value's text equals the column's checked value: with
            // "1" as that value, "0" and an empty text both show unticked.
            item->setCheckState(campo->ValueAt(row).AsString() == coluna.ValueChecked()
                                    ? Qt::Checked
                                    : Qt::Unchecked);
        } else {
            item->setText(campo->DisplayTextAt(row));
        }
        if (coluna.Alignment())
            item->setTextAlignment(*coluna.Alignment());
    }
}

// Reads one record again into its leaf, which stays under the group where Rebuild put it. Does
// nothing during a rebuild, or when the tree holds no leaf for the row.
void DBGroupedGrid::RefreshRow(int row)
{
    if (filling_ || !DataSet() || !DataSet()->Active() || row < 0)
        return;
    QList<QStandardItem *> itens;
    for (int c = 0; c < ColumnCount(); ++c) {
        QStandardItem *item = ItemOfRow(row, c);
        if (!item)
            return;
        itens << item;
    }
    // Setting a check state would emit itemChanged and run OnCheckClick as if the user had ticked
    // the box. The silenced model doesn't tell the view either, hence the explicit repaint.
    const QSignalBlocker semAvisos(model_);
    FillRow(row, itens);
    view_->viewport()->update();
}

void DBGroupedGrid::ItemChanged(QStandardItem *item)
{
    if (filling_ || !item->isCheckable() || !item->data(RowRole).isValid())
        return;
    // Row and state are copied first: the callback may change the dataset and cause a Rebuild,
    // which deletes `item`. Nothing after the callback uses it.
    const int linha = item->data(RowRole).toInt();
    const bool marcado = item->checkState() == Qt::Checked;
    // The item already holds the new state here, and this class doesn't write it to the field.
    // Unless the callback changes the dataset, the refresh below puts the old tick back.
    Application::Of(this).Guard(this, [&] {
        if (OnCheckClick)
            OnCheckClick(linha, marcado);
    });
    // The box shows what the dataset holds, refused or not.
    RefreshRow(linha);
}

} // namespace vex::platform
