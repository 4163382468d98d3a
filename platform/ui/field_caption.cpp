/*
 * Finds the words by which the user knows a field or a control on screen. FieldCaption takes the
 * field's own display label if it has one, then looks at the control or grid around the given
 * object, then across that object's window, then across the other visible windows. Grids answer
 * with a column caption; bound controls go through ControlCaption, which tries a buddy label, the
 * layout, the position, a group box title and last a label on the same line of the window. An
 * empty string at any stage means nothing was found and lets the next one try.
 */
#include "platform/ui/field_caption.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/application.h"
#include "platform/ui/db_control.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_grouped_grid.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

namespace vex::platform {

namespace {

// Removes shortcut marks and trailing colons: "&Nome: " becomes "Nome", and "A && B" becomes "A &
// B". The second trim catches a space left in front of the colon.
QString Clean(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    text = text.trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

// A label that names something: not a data-aware text, not empty, not a picture.
const QLabel *NamingLabel(const QWidget *widget)
{
    auto *label = qobject_cast<const QLabel *>(widget);
    if (!label || dynamic_cast<const DataAwareControl *>(label) || Clean(label->text()).isEmpty())
        return nullptr;
    return label;
}

// Accepts null, since an empty grid cell has no item and a spacer or nested layout has no widget.
const QLabel *NamingLabel(const QLayoutItem *item)
{
    return item && item->widget() ? NamingLabel(item->widget()) : nullptr;
}

// The layout, among those of `layout` and its nested ones, that holds `control` directly.
QLayout *LayoutHolding(QLayout *layout, const QWidget *control)
{
    if (!layout)
        return nullptr;
    // Only nested layouts are entered, not the layouts of child widgets. For an item that is no
    // layout, item->layout() is null and the recursive call returns at once.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == control)
            return layout;
        if (QLayout *found = LayoutHolding(item->layout(), control))
            return found;
    }
    return nullptr;
}

QString FromGrid(const QGridLayout &grid, int index)
{
    // For a control in row 2, column 3, the cells tried are columns 2, 1 and 0 of row 2, then row
    // 1, column 3.
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid.getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // The nearest label to the left on the same row, else right above.
    for (int c = column - 1; c >= 0; --c)
        if (const QLabel *label = NamingLabel(grid.itemAtPosition(row, c)))
            return label->text();
    if (row > 0)
        if (const QLabel *label = NamingLabel(grid.itemAtPosition(row - 1, column)))
            return label->text();
    return {};
}

QString FromLayout(const QWidget *control)
{
    QWidget *parent = control->parentWidget();
    QLayout *layout = parent ? LayoutHolding(parent->layout(), control) : nullptr;
    if (!layout)
        return {};
    // A form layout knows its own pairs, so a field without a label there ends the layout search
    // instead of borrowing a neighbour.
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        if (const QLabel *label = NamingLabel(form->labelForField(const_cast<QWidget *>(control))))
            return label->text();
        return {};
    }
    const int index = layout->indexOf(control);
    if (auto *grid = qobject_cast<QGridLayout *>(layout))
        return FromGrid(*grid, index);
    // Only the item directly before the control counts; a spacer or another input in between means
    // no caption from here.
    if (qobject_cast<QBoxLayout *>(layout) && index > 0)
        if (const QLabel *label = NamingLabel(layout->itemAt(index - 1)))
            return label->text();
    return {};
}

// A label placed by position: on the control's line to its left, or right above it.
QString FromPosition(const QWidget *control)
{
    QWidget *parent = control->parentWidget();
    if (!parent)
        return {};
    // Both rectangles are in the parent's coordinates, which is why only the parent's direct
    // children are compared.
    const QRect box = control->geometry();
    const QLabel *best = nullptr;
    int bestDistance = 0;
    for (const QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (!NamingLabel(label))
            continue;
        const QRect l = label->geometry();
        // A negative distance marks a label that does not qualify. A label to the left scores its
        // gap and one above scores 1000 plus its gap: 30 pixels to the left gives 30 and beats one
        // 10 pixels above, which gives 1010.
        int distance = -1;
        if (l.right() <= box.left() + 2 && l.bottom() >= box.top() && l.top() <= box.bottom())
            distance = box.left() - l.right();
        else if (l.bottom() <= box.top() + 2 && box.top() - l.bottom() < 24 &&
                 l.left() < box.right() && l.right() > box.left())
            distance = 1000 + box.top() - l.bottom();
        if (distance >= 0 && (!best || distance < bestDistance)) {
            best = label;
            bestDistance = distance;
        }
    }
    // Labels above score at most 1023, so this limit only shuts out labels very far to the left.
    return best && bestDistance < 1300 ? best->text() : QString();
}

QString ColumnCaption(const DBGrid &grid, const Field &field)
{
    // Columns are matched by field name alone, so the dataset must be the same first; another
    // dataset may have a field of that name.
    if (grid.DataSet() != field.DataSet())
        return {};
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        const GridColumn &column = grid.Column(i);
        if (column.FieldName().compare(field.FieldName(), Qt::CaseInsensitive) == 0 &&
            !Clean(column.Caption()).isEmpty())
            return Clean(column.Caption());
    }
    return {};
}

// The caption where the error arose: the control bound to the field, or the grid showing it.
QString CaptionAtSender(const QObject *near, const Field &field)
{
    // Starts at the object itself and climbs its parents. The first data-aware control or grid
    // settles the answer, even with an empty one: a control bound to another field must not lend
    // its caption.
    for (const QObject *o = near; o; o = o->parent()) {
        if (!o->isWidgetType())
            continue;
        auto *widget = static_cast<const QWidget *>(o);
        if (auto *control = dynamic_cast<const DataAwareControl *>(widget))
            return control->BoundField() == &field ? ControlCaption(widget) : QString();
        if (auto *grid = qobject_cast<const DBGrid *>(widget))
            return ColumnCaption(*grid, field);
    }
    return {};
}

// A label elsewhere on the window, level with the control and to its left: a column of captions
// beside rows of controls (the participants' terms of a purchase process).
QString FromWindowRow(const QWidget *control)
{
    const QWidget *window = control->window();
    // A hidden control may not have been laid out yet, so its position would say nothing.
    if (!window || !control->isVisible())
        return {};
    // The labels may sit in other containers, so both rectangles are mapped to the window before
    // they are compared.
    const QRect box(control->mapTo(window, QPoint(0, 0)), control->size());
    const QLabel *best = nullptr;
    int bestDistance = 0;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!NamingLabel(label) || !label->isVisible())
            continue;
        const QRect l(label->mapTo(window, QPoint(0, 0)), label->size());
        // The label's middle must fall within the control's height: a control from y 100 to 119
        // accepts a label centred at 110 but not one centred at 125.
        const int middle = l.center().y();
        if (l.right() > box.left() + 2 || middle < box.top() || middle > box.bottom())
            continue;
        const int distance = box.left() - l.right();
        if (!best || distance < bestDistance) {
            best = label;
            bestDistance = distance;
        }
    }
    return best ? best->text() : QString();
}

QString CaptionOnWindow(const QWidget *window, const Field &field)
{
    if (!window)
        return {};
    Dataset *dataset = field.DataSet();
    // Grids come before single controls, and a grid without a usable caption for the field just
    // passes the search on.
    for (const DBGrid *grid : window->findChildren<DBGrid *>()) {
        const QString caption = ColumnCaption(*grid, field);
        if (!caption.isEmpty())
            return caption;
    }
    for (DBGroupedGrid *grid : window->findChildren<DBGroupedGrid *>()) {
        if (grid->DataSet() != dataset)
            continue;
        for (int i = 0; i < grid->ColumnCount(); ++i) {
            const GridColumn &column = grid->Column(i);
            if (column.FieldName().compare(field.FieldName(), Qt::CaseInsensitive) == 0 &&
                !Clean(column.Caption()).isEmpty())
                return Clean(column.Caption());
        }
    }
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        auto *control = dynamic_cast<const DataAwareControl *>(widget);
        if (control && control->BoundField() == &field) {
            // Several controls may be bound to the same field, so one without a caption does not
            // end the search.
            const QString caption = ControlCaption(widget);
            if (!caption.isEmpty())
                return caption;
        }
    }
    return {};
}

const QWidget *WindowOf(const QObject *object)
{
    // The object need not be a widget: a dataset owned by a form leads to that form's window
    // through its parents. Without a widget on the way the result is null.
    for (const QObject *o = object; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<const QWidget *>(o)->window();
    return nullptr;
}

} // namespace

QString ControlCaption(const QWidget *control)
{
    if (!control)
        return {};
    // A buddy is an explicit link between label and control, so it goes before anything guessed
    // from placement, wherever in the window the label is.
    if (const QWidget *window = control->window())
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->buddy() == control && NamingLabel(label))
                return Clean(label->text());
    QString caption = FromLayout(control);
    if (caption.isEmpty())
        caption = FromPosition(control);
    // A group box around the control alone names it.
    auto *box = qobject_cast<const QGroupBox *>(control->parentWidget());
    if (caption.isEmpty() && box) {
        // Direct children other than labels are counted: a box with one edit gives 1 and lends its
        // title, while a box with two edits gives 2 and does not, as the title would name both.
        int inputs = 0;
        for (const QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            inputs += qobject_cast<const QLabel *>(child) ? 0 : 1;
        if (inputs == 1)
            caption = box->title();
    }
    if (caption.isEmpty())
        caption = FromWindowRow(control);
    return Clean(caption);
}

QString FieldCaption(const Field &field, const QObject *near)
{
    // A display label set on the field ends the search, so the windows are not looked at.
    if (field.HasDisplayLabel())
        return Clean(field.DisplayLabel());
    QString caption = CaptionAtSender(near, field);
    if (!caption.isEmpty())
        return caption;
    const QWidget *first = WindowOf(near);
    caption = CaptionOnWindow(first, field);
    if (!caption.isEmpty())
        return caption;
    Application &app = Application::Of(near);
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        // The first window has already been searched, and a hidden one shows the user no caption.
        if (window == first || !window->isVisible())
            continue;
        // Forms that belong to another Application are left out; a top-level window that is not a
        // Form is still searched.
        if (auto *form = qobject_cast<const Form *>(window); form && &form->App() != &app)
            continue;
        caption = CaptionOnWindow(window, field);
        if (!caption.isEmpty())
            return caption;
    }
    return {};
}

} // namespace vex::platform
