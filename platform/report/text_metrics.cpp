/*
 * Measures text with font metrics bound to a one-pixel image set to the report's resolution, so
 * results do not depend on the screen.
 */
#include "platform/report/text_metrics.h"

#include "platform/report/page_setup.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <cmath>

namespace vex::platform {
namespace {

// Metrics against a device of exactly the report's resolution, cached per font: building them
// is far dearer than measuring.
const QFontMetricsF &MetricsFor(const QFont &font)
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // Qt wants dots per metre: 96 / 0.0254 is 3779.5, rounded to 3780.
        const int dotsPerMeter = int(std::lround(kReportUnitsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    static QHash<QString, QFontMetricsF> cache;
    const QString key = font.key();
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, QFontMetricsF(font, &device));
    // The reference points into the hash, so use it before another font is inserted.
    return *it;
}

} // namespace

qreal TextWidth(const QFont &font, const QString &text)
{
    return MetricsFor(font).horizontalAdvance(text);
}

qreal WrappedTextHeight(const QFont &font, const QString &text, qreal width)
{
    if (text.isEmpty())
        return 0;
    // Width is at least 1, and the huge height leaves room for every wrapped line.
    const QRectF box(0, 0, std::max<qreal>(width, 1), 1e7);
    return MetricsFor(font).boundingRect(box, Qt::TextWordWrap, text).height();
}

} // namespace vex::platform
