#pragma once
// Printing a report's pages on paper: the print dialog (through the dialog service) chooses the
// printer, the copies and the page range.
#include "platform/report/page_model.h"
#include "platform/ui/dialog_service.h"

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace vex::platform {

// The print dialog, offering the pages 1 to `pageCount` (any page when not yet known, 0);
// nothing when the user cancels.
std::optional<PrintRequest> AskPrintOptions(int pageCount);
// Prints on the printer, copies and pages of a request (a default request: every page once on
// the default printer).
void PrintPages(const PageModel &model, const PrintRequest &request = PrintRequest());

// Opens the printer a job goes to. The system's printers by default; tests send jobs to a file.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>(const PrintRequest &request)>;
// Installs a factory (an empty one brings back the system's printers); returns the one replaced.
PrinterFactory InstallPrinterFactory(PrinterFactory factory);

} // namespace vex::platform
