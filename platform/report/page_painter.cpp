#include "platform/report/page_painter.h"

#include "platform/report/text_metrics.h"

#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>

namespace vex::platform {
namespace {

void PaintText(QPainter &painter, const PlacedItem &item, qreal fontScale)
{
    if (item.background.isValid())
        painter.fillRect(item.rect, item.background);
    if (item.text.isEmpty())
        return;
    QFont font = item.font;
    font.setPointSizeF(font.pointSizeF() * fontScale);
    painter.setFont(font);
    painter.setPen(item.color);
    int flags = int(item.alignment & Qt::AlignHorizontal_Mask);
    flags |= (item.alignment & Qt::AlignVertical_Mask)
                 ? int(item.alignment & Qt::AlignVertical_Mask)
                 : int(Qt::AlignTop);
    if (item.wordWrap)
        flags |= Qt::TextWordWrap;
    // A text wider than its item is cut at the item's edges, as on the design. Clipping is dear
    // in PDF output, so only those texts get it.
    if (item.wordWrap || TextWidth(item.font, item.text) <= item.rect.width()) {
        painter.drawText(item.rect, flags, item.text);
        return;
    }
    painter.save();
    painter.setClipRect(item.rect, Qt::IntersectClip);
    painter.drawText(item.rect, flags, item.text);
    painter.restore();
}

} // namespace

QPageLayout PaperLayout(const PageSetup &setup)
{
    const QPageSize paper(QSizeF(setup.paperWidthMm, setup.paperHeightMm), QPageSize::Millimeter);
    return QPageLayout(paper,
                       setup.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void ScaleToReportUnits(QPainter &painter, qreal dotsPerInch)
{
    const qreal scale = dotsPerInch / kReportUnitsPerInch;
    painter.scale(scale, scale);
}

void PaintPage(QPainter &painter, const ModelPage &page)
{
    // Point sizes are resolved against the device's resolution; the painter's scale already turns
    // report units into device pixels, so fonts are given in report units' points.
    const qreal fontScale = kReportUnitsPerInch / painter.device()->logicalDpiY();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PlacedItem &item : page.items) {
        switch (item.kind) {
        case PlacedItem::Kind::Text:
            PaintText(painter, item, fontScale);
            break;
        case PlacedItem::Kind::Image:
            painter.drawImage(item.rect, item.image);
            break;
        case PlacedItem::Kind::Line:
            painter.setPen(QPen(item.penColor, item.penWidth));
            painter.drawLine(item.line);
            break;
        case PlacedItem::Kind::Rectangle:
            painter.setPen(item.penWidth > 0 ? QPen(item.penColor, item.penWidth)
                                             : QPen(Qt::NoPen));
            painter.setBrush(item.brush.isValid() ? QBrush(item.brush) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            break;
        }
    }
    painter.restore();
}

} // namespace vex::platform
