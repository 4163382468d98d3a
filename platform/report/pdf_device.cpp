/*
 * Renders a page model into a PDF file through one painter that stays open across the pages,
 * throwing when the painter cannot begin or end.
 */
#include "platform/report/pdf_device.h"

#include "platform/report/page_painter.h"

#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace vex::platform {
namespace {

// Sets both the writer's resolution and the painter's scale, which must agree: 1200 / 96 gives
// 12.5 dots per report unit.
constexpr int kPdfResolution = 1200;

} // namespace

void WritePdf(const PageModel &model, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(kPdfResolution);
    writer.setTitle(model.title);
    writer.setPageLayout(PaperLayout(model.setup));

    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("cannot write the PDF file " + fileName.toStdString());
    ScaleToReportUnits(painter, kPdfResolution);
    for (size_t i = 0; i < model.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        PaintPage(painter, model.pages[i]);
    }
    if (!painter.end())
        throw std::runtime_error("cannot write the PDF file " + fileName.toStdString());
}

} // namespace vex::platform
