/*
 * Keeps one summary text per grid column in a cache and paints them under the columns. Invalidate
 * only marks the cache stale and asks for a repaint; the next paint or Text call runs Compute,
 * which refills the whole cache through Summarize. Nothing here watches the grid, so a change of
 * its data, filter or columns shows only after Invalidate.
 */
#include "platform/ui/grid_footer.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/format.h"
#include "platform/ui/db_grid.h"

#include <QPainter>
#include <QStyleOption>

namespace vex::platform {

GridFooter::GridFooter(DBGrid *grid) : QWidget(grid), grid_(grid) {}

void GridFooter::Invalidate()
{
    dirty_ = true;
    update();
}

QSize GridFooter::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 8);
}

QString GridFooter::Summarize(int column) const
{
    const GridColumn &col = grid_->Column(column);
    Field *field = grid_->Model()->FieldOf(column);
    Dataset *dataset = grid_->DataSet();
    if (col.FooterKind() == Summary::None || !field || !dataset)
        return {};
    // The rows the grid's filter passes (every row without a filter).
    const DBGridModel *model = grid_->Model();
    const int rows = model->FilteredCount();
    QString format = col.FooterFormat();
    // A count takes in rows whose field is Null, while the sum below skips them: values 10, Null
    // and 5 give a count of 3 and a sum of 15.
    if (col.FooterKind() == Summary::Count)
        return format.isEmpty() ? IntToStr(rows) : FormatDecimal(format, Decimal(rows));
    // Sums are exact: money columns must add up to the cent.
    Decimal sum;
    for (int i = 0; i < rows; ++i) {
        const Variant value = dataset->ValueAt(model->FilteredRowAt(i), field);
        if (!value.IsNull())
            sum += value.AsDecimal();
    }
    // The first picture that is not empty wins: the footer's own, then the column's, then the
    // field's.
    if (format.isEmpty())
        format = !col.DisplayFormat().isEmpty() ? col.DisplayFormat() : field->DisplayFormat();
    return format.isEmpty() ? DecimalToStr(sum) : FormatDecimal(format, sum);
}

void GridFooter::Compute() const
{
    if (!dirty_)
        return;
    texts_.assign(size_t(grid_->ColumnCount()), QString());
    for (int column = 0; column < grid_->ColumnCount(); ++column)
        texts_[size_t(column)] = Summarize(column);
    dirty_ = false;
}

QString GridFooter::Text(int column) const
{
    Compute();
    return column >= 0 && column < int(texts_.size()) ? texts_[size_t(column)] : QString();
}

void GridFooter::paintEvent(QPaintEvent *)
{
    Compute();
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QHeaderView *header = grid_->Header();
    // The footer is a child of the grid, so x() is in the grid's coordinates too and the
    // difference shifts a section into the footer: a viewport at 40 and a footer at 10 give an
    // offset of 30.
    QWidget *viewport = grid_->View()->viewport();
    // Section positions are in the viewport's coordinates.
    const int offset = viewport->mapTo(grid_, QPoint(0, 0)).x() - x();
    for (int column = 0; column < int(texts_.size()); ++column) {
        if (texts_[size_t(column)].isEmpty() || header->isSectionHidden(column))
            continue;
        const QRect cell(offset + header->sectionViewportPosition(column), 0,
                         header->sectionSize(column), height());
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is
        // made one pixel smaller to keep them in the cell.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        const Qt::Alignment alignment =
            grid_->Column(column).Alignment().value_or(Qt::AlignRight | Qt::AlignVCenter);
        painter.drawText(cell.adjusted(3, 0, -3, 0), int(alignment), texts_[size_t(column)]);
    }
}

} // namespace vex::platform
