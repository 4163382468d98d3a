/*
 * Turns paper sizes and margins from millimetres into whole report units and derives from them the
 * area that bands may fill. Each length is rounded on its own before any subtraction, so the
 * content width and bottom are whole units too.
 */
#include "platform/report/page_setup.h"

#include <cmath>

namespace vex::platform {

qreal MillimetresToUnits(qreal mm)
{
    return mm * kReportUnitsPerInch / 25.4;
}

qreal InchesToUnits(qreal inches)
{
    return inches * kReportUnitsPerInch;
}

PageSetup PageSetup::A4(PageOrientation orientation, qreal marginMm)
{
    PageSetup setup;
    setup.orientation = orientation;
    setup.leftMarginMm = setup.topMarginMm = setup.rightMarginMm = setup.bottomMarginMm = marginMm;
    return setup;
}

qreal PageSetup::PageWidth() const
{
    // The paper is stored as held in portrait, so landscape takes the height as its width: A4
    // gives 297 mm, 1122.5 units, rounded to 1123.
    const qreal mm = orientation == PageOrientation::Portrait ? paperWidthMm : paperHeightMm;
    return std::round(MillimetresToUnits(mm));
}

qreal PageSetup::PageHeight() const
{
    const qreal mm = orientation == PageOrientation::Portrait ? paperHeightMm : paperWidthMm;
    return std::round(MillimetresToUnits(mm));
}

qreal PageSetup::LeftMargin() const
{
    return std::round(MillimetresToUnits(leftMarginMm));
}

qreal PageSetup::TopMargin() const
{
    return std::round(MillimetresToUnits(topMarginMm));
}

qreal PageSetup::RightMargin() const
{
    return std::round(MillimetresToUnits(rightMarginMm));
}

qreal PageSetup::BottomMargin() const
{
    return std::round(MillimetresToUnits(bottomMarginMm));
}

qreal PageSetup::ContentWidth() const
{
    return PageWidth() - LeftMargin() - RightMargin();
}

qreal PageSetup::ContentBottom() const
{
    // On A4 portrait with 10 mm margins: 1123 - 38 = 1085.
    return PageHeight() - BottomMargin();
}

} // namespace vex::platform
