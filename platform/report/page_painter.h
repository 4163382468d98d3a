#pragma once
// Draws a page of the model. The painter's transformation must map report units to the device;
// text sizes are corrected for the device's resolution so that a 10 pt font keeps its size on
// screen, paper and PDF alike.
#include "platform/report/page_model.h"

#include <QPageLayout>

class QPainter;

namespace vex::platform {

void PaintPage(QPainter &painter, const ModelPage &page);

// The paper of a report for Qt's devices, without margins: the model places every item itself.
QPageLayout PaperLayout(const PageSetup &setup);

// Sets up a painter for a device of `dotsPerInch`, so that PaintPage works in report units.
void ScaleToReportUnits(QPainter &painter, qreal dotsPerInch);

} // namespace vex::platform
