#pragma once
// Prints a report's pages on a printer that the print dialog has set up.
#include "platform/report/page_model.h"

class QPrinter;

namespace vex::platform {

// Prints the printer's page range (every page when it has none) as many times as its copy count
// asks, unless the printer makes the copies itself. Throws std::runtime_error when the printer
// cannot start.
void PrintModel(const PageModel &model, QPrinter &printer);

} // namespace vex::platform
