#pragma once
// A laid-out report: its pages, each with the bands placed on it and the items they produced, in
// report units from the paper's top-left corner. Every device renders this model; tests read it.
#include "platform/db/variant.h"
#include "platform/report/page_setup.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

namespace vex::platform {

enum class BandKind;

struct PlacedBand {
    BandKind kind;
    QString name;
    QRectF rect;
    int depth = 0; // 0 for the report's own bands, 1 for a sub-report's, and so on
};

struct PlacedItem {
    enum class Kind { Text, Image, Line, Rectangle };

    Kind kind = Kind::Text;
    QString name;  // the name of the report item that produced it
    int band = -1; // index into the page's bands
    QRectF rect;

    // Text
    QString text;
    QFont font;
    QColor color = Qt::black;
    QColor background; // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;
    Variant value; // the typed value a data text, calc or system data printed
    QString displayFormat;

    // Image
    QImage image;

    // Line and rectangle
    QLineF line;
    qreal penWidth = 1;
    QColor penColor = Qt::black;
    QColor brush; // invalid: not filled
};

struct ModelPage {
    QSizeF size;
    std::vector<PlacedBand> bands;
    std::vector<PlacedItem> items;

    // The first item produced by the named report item, or nullptr.
    const PlacedItem *Find(const QString &name) const;
    std::vector<const PlacedItem *> FindAll(const QString &name) const;
    // The bands of a kind in the order they were placed.
    std::vector<const PlacedBand *> BandsOf(BandKind kind) const;
};

struct PageModel {
    PageSetup setup;
    QString title;
    std::vector<ModelPage> pages;
};

} // namespace vex::platform
