#pragma once
// Writes a report to a spreadsheet file (xlsx): each line of a band becomes a row, its texts the
// cells, in columns given by their positions across the report. Numbers and dates that came
// from fields stay numbers and dates. Page headers and footers are left out, and the column
// header is written once.
#include "platform/report/page_model.h"

#include <QString>

namespace vex::platform {

// Throws std::runtime_error when the file cannot be written.
void WriteSpreadsheet(const PageModel &model, const QString &fileName);

} // namespace vex::platform
