/*
 * Draws a chosen page range of the model on a printer, repeating the whole range for each copy
 * when the printer cannot make copies itself.
 */
#include "platform/report/printer_device.h"

#include "platform/report/page_painter.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <stdexcept>

namespace vex::platform {

void PrintModel(const PageModel &model, QPrinter &printer)
{
    const int last = int(model.pages.size());
    const int from = printer.fromPage() > 0 ? std::max(printer.fromPage(), 1) : 1;
    // Page numbers count from 1 and 0 means no limit: of 5 pages, a range of 3 to 9 prints 3 to 5.
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), last) : last;
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(printer.copyCount(), 1);

    // Puts the origin at the paper's corner, where the model's positions start.
    printer.setFullPage(true);
    printer.setPageLayout(PaperLayout(model.setup));
    if (!model.title.isEmpty())
        printer.setDocName(model.title);

    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("the printer could not start");
    ScaleToReportUnits(painter, printer.resolution());
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = from; page <= to; ++page) {
            if (!first)
                printer.newPage();
            first = false;
            PaintPage(painter, model.pages[page - 1]);
        }
    }
    painter.end();
}

} // namespace vex::platform
