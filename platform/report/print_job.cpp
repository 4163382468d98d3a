/*
 * Asks for print options and sends a page model to a printer opened by a replaceable factory,
 * which is shared by the whole process. PrintPages puts the copies and page range on that printer
 * before PrintModel draws.
 */
#include "platform/report/print_job.h"

#include "platform/report/printer_device.h"

#include <QPrinter>

namespace vex::platform {
namespace {

std::unique_ptr<QPrinter> SystemPrinter(const PrintRequest &request)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!request.printerName.isEmpty())
        printer->setPrinterName(request.printerName);
    return printer;
}

PrinterFactory &Factory()
{
    static PrinterFactory factory = SystemPrinter;
    return factory;
}

} // namespace

std::optional<PrintRequest> AskPrintOptions(int pageCount)
{
    PrintRequest request;
    request.offerPageRange = true;
    request.fromPage = 1;
    // With a page count of 0 the upper bounds keep the request's defaults.
    if (pageCount > 0)
        request.maxPage = request.toPage = pageCount;
    if (!Dialogs().PrintDialog(request))
        return std::nullopt;
    return request;
}

void PrintPages(const PageModel &model, const PrintRequest &request)
{
    std::unique_ptr<QPrinter> printer = Factory()(request);
    printer->setCopyCount(std::max(request.copies, 1));
    if (request.pageRange)
        printer->setFromTo(request.fromPage, request.toPage);
    PrintModel(model, *printer);
}

PrinterFactory InstallPrinterFactory(PrinterFactory factory)
{
    PrinterFactory previous = Factory();
    // The old factory was copied out above, since this assignment overwrites the shared one.
    Factory() = factory ? std::move(factory) : PrinterFactory(SystemPrinter);
    return previous;
}

} // namespace vex::platform
