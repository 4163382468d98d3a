/*
 * Draws a horizontal header in two tiers: the titles are pushed down by the band height, and the
 * band captions are painted over the strip this leaves at the top. Size hint, painting and mouse
 * handling share BandHeight(), which is zero without bands, so the strip then disappears. Title
 * sizes pass through two caches, the last result of each section and then a table shared by all
 * sections, and a font or style change empties both.
 */
#include "platform/ui/band_header.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>

namespace vex::platform {

BandHeader::BandHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    bandHeight_ = fontMetrics().height() + 6;
}

QSize BandHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel *m = model();
    if (!m)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // A title with a size or a picture of its own is measured as it is.
    if (m->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid() ||
        m->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // The model may give a section its own font; otherwise the header's font applies. Whichever is
    // chosen becomes part of both cache checks.
    const QVariant fonte = m->headerData(logicalIndex, orientation(), Qt::FontRole);
    const QFont f = fonte.isValid() && fonte.canConvert<QFont>() ? fonte.value<QFont>() : font();
    const QString texto = m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const int dpi = logicalDpiX();
    const bool seta = isSortIndicatorShown();
    // The title measured last for this section, when nothing of it changed since.
    if (logicalIndex < int(lastTitles_.size())) {
        // Every input of the measurement is compared, so a section that now shows another column's
        // title misses here and falls through to the shared table.
        const LastTitle &last = lastTitles_[size_t(logicalIndex)];
        if (last.set && last.dpi == dpi && last.sortArrows == seta && last.text == texto &&
            last.font == f)
            return last.size;
    }
    // The font's key is spelled out once per font: every title of a grid has the same.
    if (!keyedFont_ || *keyedFont_ != f) {
        keyedFont_ = f;
        fontKey_ = f.key();
    }
    // The zero characters keep the end of a title from running into the font key. The last
    // character is the arrow flag, so a key made at 96 dpi with arrows ends in "961".
    const QString chave =
        texto + QChar(0) + fontKey_ + QChar(0) + QString::number(dpi) + QChar(seta ? u'1' : u'0');
    auto it = titleSizes_.constFind(chave);
    if (it == titleSizes_.cend())
        it = titleSizes_.insert(chave, QHeaderView::sectionSizeFromContents(logicalIndex));
    // Sections skipped by this growth keep set = false and so never match.
    if (logicalIndex >= int(lastTitles_.size()))
        lastTitles_.resize(size_t(logicalIndex) + 1);
    lastTitles_[size_t(logicalIndex)] = {true, texto, f, dpi, seta, *it};
    return *it;
}

void BandHeader::changeEvent(QEvent *event)
{
    // Another font or style measures every title again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Emptied before the base class handles the event, so that measuring it may trigger cannot
        // pick up old sizes.
        titleSizes_.clear();
        lastTitles_.clear();
    }
    QHeaderView::changeEvent(event);
}

void BandHeader::SetBands(const std::vector<GridBand> &bands)
{
    bands_ = bands;
    // Going from no bands to some, or back, changes the height in sizeHint(), so the layout has to
    // ask again.
    updateGeometry();
    viewport()->update();
}

QSize BandHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(size.height() + BandHeight());
    return size;
}

QRect BandHeader::BandRect(int band) const
{
    if (band < 0 || band >= int(bands_.size()))
        return {};
    const GridBand &b = bands_[size_t(band)];
    int left = -1;
    int right = -1;
    // Hidden and missing columns are skipped and the rest are joined from the leftmost start to
    // the rightmost end. Visible columns at 100 (50 wide) and 150 (70 wide) give a rectangle at
    // 100, 120 wide.
    for (int column = b.firstColumn; column < b.firstColumn + b.columnCount; ++column) {
        if (column >= count() || isSectionHidden(column))
            continue;
        const int x = sectionViewportPosition(column);
        if (left < 0 || x < left)
            left = x;
        right = qMax(right, x + sectionSize(column));
    }
    if (left < 0)
        return {};
    return QRect(left, 0, right - left, BandHeight());
}

void BandHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The titles take the part below the band row.
    QHeaderView::paintSection(painter, rect.adjusted(0, BandHeight(), 0, 0), logicalIndex);
}

void BandHeader::paintEvent(QPaintEvent *event)
{
    // The base paints the titles first. Bands cannot be drawn in paintSection, which sees one
    // section at a time while a band spans several.
    QHeaderView::paintEvent(event);
    if (bands_.empty())
        return;
    QPainter painter(viewport());
    for (int band = 0; band < int(bands_.size()); ++band) {
        const QRect rect = BandRect(band);
        if (rect.isEmpty())
            continue;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.text = bands_[size_t(band)].caption;
        option.textAlignment = Qt::AlignCenter;
        option.section = band;
        style()->drawControl(QStyle::CE_Header, &option, &painter, this);
    }
}

void BandHeader::mousePressEvent(QMouseEvent *event)
{
    // Returning before the base class keeps a press on the band row from starting a title click or
    // a column resize.
    if (event->position().y() < BandHeight())
        return;
    QHeaderView::mousePressEvent(event);
}

void BandHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->position().y() < BandHeight())
        return;
    QHeaderView::mouseReleaseEvent(event);
}

} // namespace vex::platform
