/*
 * Makes the editors that open inside grid cells and draws and runs the buttons that live in them.
 * createEditor picks one of three shapes (drop-down list, bare line, line with a button beside
 * it), and setEditorData and setModelData recognise the shape again from the widget itself, so
 * nothing is remembered per editor. Values travel both ways through the model's edit role. For
 * cell buttons, paint and editorEvent both work out the rectangle with CellButtonArea from the
 * same caption, so a click hits exactly what was drawn.
 */
#include "platform/ui/db_grid_delegate.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid_model.h"
#include "platform/ui/edit_mask.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

namespace vex::platform {

namespace {

// The line edit of an editor: the editor itself, or the one beside the column's button.
QLineEdit *LineOf(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line;
    // Null when the editor holds no line edit; the callers then leave the work to
    // QStyledItemDelegate.
    return editor->findChild<QLineEdit *>();
}

} // namespace

// In a cell 100 wide and 20 high, a caption of 40 pixels gives a button 50 wide and one of 6
// pixels gives 20, the cell's height. The cell's own width is the upper limit, so a narrow column
// is all button.
QRect CellButtonArea(const QRect &cell, const QString &caption, const QFontMetrics &metrics)
{
    const int width =
        qMin(cell.width(), qMax(cell.height(), metrics.horizontalAdvance(caption) + 10));
    // QRect::right() is the last pixel inside, hence the + 1: a cell from 0 to 99 with a button 50
    // wide puts it at 50 to 99.
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

// The columns are held by reference, so those added later are seen here too; the deque must
// outlive the delegate.
DBGridDelegate::DBGridDelegate(const std::deque<GridColumn> &columns, DBGridModel *model,
                               QObject *parent)
    : QStyledItemDelegate(parent), columns_(columns), model_(model)
{
}

QString DBGridDelegate::MaskOf(int column) const
{
    Field *field = model_->FieldOf(column);
    return field ? field->EditMask() : QString();
}

// The order of the tests decides for a column that has both: a pick list wins over a button, and
// its editor then has no button.
QWidget *DBGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const int column = index.column();
    if (column < 0 || column >= int(columns_.size()) || columns_[size_t(column)].CheckBox())
        return QStyledItemDelegate::createEditor(parent, option, index);
    if (!columns_[size_t(column)].PickList().isEmpty()) {
        auto *lista = new QComboBox(parent);
        lista->setObjectName(QStringLiteral("ListaColuna"));
        lista->addItems(columns_[size_t(column)].PickList());
        return lista;
    }
    if (!columns_[size_t(column)].HasButton()) {
        auto *line = new QLineEdit(parent);
        line->setFrame(false);
        // The mask is set before setEditorData fills in the text, so the line edit fits that text
        // to the mask.
        line->setInputMask(EditMask(MaskOf(column)).QtMask());
        return line;
    }
    auto *editor = new QWidget(parent);
    editor->setObjectName(QStringLiteral("EditorComBotao"));
    // A plain QWidget paints no background, and the cell's text would show through behind the
    // editor.
    editor->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *line = new QLineEdit(editor);
    line->setFrame(false);
    line->setInputMask(EditMask(MaskOf(column)).QtMask());
    auto *button = new QToolButton(editor);
    button->setObjectName(QStringLiteral("BotaoColuna"));
    button->setText(QStringLiteral("..."));
    // Without focus of its own the button leaves the line edit focused while it is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(line, 1);
    layout->addWidget(button);
    // The view gives the focus to the editor it was handed; the proxy passes it on to the line,
    // where typing belongs.
    editor->setFocusProxy(line);
    auto *self = const_cast<DBGridDelegate *>(this);
    connect(button, &QToolButton::clicked, self,
            [self, editor, column] { self->ButtonClicked(editor, column); });
    return editor;
}

void DBGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *lista = qobject_cast<QComboBox *>(editor)) {
        // A stored value that is not in the list gives index -1, which shows as no choice.
        lista->setCurrentIndex(lista->findText(index.data(Qt::EditRole).toString()));
        return;
    }
    QLineEdit *line = LineOf(editor);
    if (!line) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    line->setText(index.data(Qt::EditRole).toString());
}

void DBGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                  const QModelIndex &index) const
{
    if (auto *lista = qobject_cast<QComboBox *>(editor)) {
        // With no choice made nothing is written, so a value from outside the list survives
        // opening and closing the editor.
        if (lista->currentIndex() >= 0)
            model->setData(index, lista->currentText(), Qt::EditRole);
        return;
    }
    QLineEdit *line = LineOf(editor);
    if (!line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const EditMask mask(MaskOf(index.column()));
    model->setData(index, mask.IsEmpty() ? line->text() : mask.ValueOf(line->text()), Qt::EditRole);
}

void DBGridDelegate::ButtonClicked(QWidget *editor, int column)
{
    // What was typed reaches the field before the handler reads it; an untouched cell writes
    // nothing.
    QPointer<QWidget> alive(editor);
    if (QLineEdit *line = LineOf(editor); line && line->isModified())
        emit commitData(editor);
    // Committing can reset the model and take the editor with it, so it is closed only if it still
    // exists.
    if (alive)
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The handler runs last, when the value is written and the editor closed, and it uses the
    // column number alone, not the editor.
    Application::Of(model_).Guard(model_, [&] { columns_[size_t(column)].ClickButton(); });
}

} // namespace vex::platform

namespace vex::platform {

bool DBGridDelegate::HasCellButton(const QModelIndex &index) const
{
    const int column = index.column();
    return column >= 0 && column < int(columns_.size()) &&
           columns_[size_t(column)].HasCellButton() && !model_->IsGroupRow(index.row());
}

void DBGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    if (model_->IsGroupRow(index.row())) {
        // A group header row, indented by its level.
        const QVariant background = index.data(Qt::BackgroundRole);
        // Filled over the full width first, because the indented copy below leaves a strip
        // uncovered: 16 pixels for level 1, 32 for level 2.
        if (background.isValid())
            painter->fillRect(option.rect, background.value<QColor>());
        QStyleOptionViewItem header(option);
        header.rect.setLeft(header.rect.left() + 16 * model_->GroupLevel(index.row()));
        QStyledItemDelegate::paint(painter, header, index);
        return;
    }
    if (!HasCellButton(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString caption = model_->CellButtonText(model_->DatasetRow(index.row()), index.column());
    const QRect area = CellButtonArea(option.rect, caption, option.fontMetrics);
    QStyleOptionViewItem text(option);
    // The text ends just before the button. When the button fills the cell the text is left a
    // rectangle of zero width.
    text.rect.setRight(area.left() - 1);
    QStyledItemDelegate::paint(painter, text, index);

    QStyleOptionButton button;
    button.rect = area;
    button.text = caption;
    button.palette = option.palette;
    button.fontMetrics = option.fontMetrics;
    // Only the enabled state is taken from the cell, so the button of a selected row is not drawn
    // as selected.
    button.state = (option.state & QStyle::State_Enabled) | QStyle::State_Raised;
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

bool DBGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick;
    if (mouse && HasCellButton(index)) {
        auto *press = static_cast<QMouseEvent *>(event);
        const QString caption =
            model_->CellButtonText(model_->DatasetRow(index.row()), index.column());
        if (press->button() == Qt::LeftButton &&
            CellButtonArea(option.rect, caption, option.fontMetrics)
                .contains(press->position().toPoint())) {
            // The press made the cell current; the release clicks; a double click is one click.
            if (type == QEvent::MouseButtonRelease)
                CellButtonClicked(option.widget, index);
            // Every left-button event on the button counts as handled, the press and the double
            // click too, which keeps the view from opening an editor under it.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void DBGridDelegate::CellButtonClicked(const QWidget *view, const QModelIndex &index)
{
    if (auto *items = qobject_cast<QAbstractItemView *>(const_cast<QWidget *>(view)))
        items->setCurrentIndex(index);
    // A row that could not be left (a refused post) keeps the grid where it was.
    Dataset *dataset = model_->DataSet();
    // Dataset rows are compared, not view rows, so the test also holds in a sorted, filtered or
    // grouped grid.
    if (!dataset || !dataset->Active() || dataset->CurrentRow() != model_->DatasetRow(index.row()))
        return;
    const GridColumn &column = columns_[size_t(index.column())];
    Application::Of(model_).Guard(model_, [&] { column.ClickCellButton(); });
}

} // namespace vex::platform
