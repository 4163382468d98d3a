#pragma once
// Writes the pages of a report to a PDF file.
#include "platform/report/page_model.h"

#include <QString>

namespace vex::platform {

// Throws std::runtime_error when the file cannot be written.
void WritePdf(const PageModel &model, const QString &fileName);

} // namespace vex::platform
