#pragma once
// The column titles of a data grid, with a row of bands above them when the grid has bands:
// each band spans a run of columns under one caption. Clicks on the band row are not title
// clicks.
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace vex::platform {

struct GridBand {
    QString caption;
    int firstColumn = 0;
    int columnCount = 1;
};

class BandHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit BandHeader(QWidget *parent = nullptr);

    void SetBands(const std::vector<GridBand> &bands);
    const std::vector<GridBand> &Bands() const { return bands_; }
    int BandHeight() const { return bands_.empty() ? 0 : bandHeight_; }
    // Where a band is painted, in the header's coordinates (empty when its columns are hidden).
    QRect BandRect(int band) const;

    QSize sizeHint() const override;
    // The width a column's title needs to show whole.
    int TitleWidth(int section) const { return sectionSizeFromContents(section).width(); }

protected:
    // A title's size, measured once for its text and font: the grid asks for every title again
    // each time its columns change.
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::vector<GridBand> bands_;
    int bandHeight_ = 20;
    mutable QHash<QString, QSize> titleSizes_; // by text, font, resolution and sort arrows
    mutable std::optional<QFont> keyedFont_;
    mutable QString fontKey_;
    // Each section's title as last measured: the same title is not looked up again.
    struct LastTitle {
        bool set = false;
        QString text;
        QFont font;
        int dpi = 0;
        bool sortArrows = false;
        QSize size;
    };
    mutable std::vector<LastTitle> lastTitles_;
};

} // namespace vex::platform
