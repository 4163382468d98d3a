#pragma once
// Paper, orientation and margins of a report. Positions inside a report are in report units,
// the screen units reports are designed in: 96 to the inch, so that an A4 page is 794 x 1123.
#include <QtGlobal>

namespace vex::platform {

constexpr qreal kReportUnitsPerInch = 96.0;

qreal MillimetresToUnits(qreal mm);
qreal InchesToUnits(qreal inches);

enum class PageOrientation { Portrait, Landscape };

struct PageSetup {
    qreal paperWidthMm = 210; // as held in portrait
    qreal paperHeightMm = 297;
    PageOrientation orientation = PageOrientation::Portrait;
    qreal leftMarginMm = 10;
    qreal topMarginMm = 10;
    qreal rightMarginMm = 10;
    qreal bottomMarginMm = 10;

    static PageSetup A4(PageOrientation orientation, qreal marginMm);

    // In whole report units, as the design grid counts them.
    qreal PageWidth() const;
    qreal PageHeight() const;
    qreal LeftMargin() const;
    qreal TopMargin() const;
    qreal RightMargin() const;
    qreal BottomMargin() const;
    // The width bands take: the page less its side margins (718 on A4 portrait with 10 mm).
    qreal ContentWidth() const;
    qreal ContentBottom() const; // the lowest position the page footer may reach
};

} // namespace vex::platform
