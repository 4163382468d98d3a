// The devices a report prints to, chosen by its device setting.
#include "platform/report/pdf_device.h"
#include "platform/report/print_job.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/report/spreadsheet_device.h"

namespace vex::platform {

bool Report::Print()
{
    switch (device) {
    case ReportDevice::Screen:
        Preview();
        return true;
    case ReportDevice::Printer:
        if (showPrintDialog) {
            // Asked first: the report's hooks may write (orders marked as sent), and a cancelled
            // dialog must leave nothing done.
            const auto request = AskPrintOptions(0);
            if (!request)
                return false;
            PrintPages(Produce(), *request);
        } else {
            PrintPages(Produce());
        }
        return true;
    case ReportDevice::PdfFile:
        WritePdf(Produce(), fileName);
        return true;
    case ReportDevice::SpreadsheetFile:
        WriteSpreadsheet(Produce(), fileName);
        return true;
    }
    return false;
}

void Report::Preview()
{
    auto *preview = CreateForm<ReportPreview>(*this, qobject_cast<QWidget *>(parent()));
    try {
        preview->ShowModal();
    } catch (...) {
        preview->Free();
        throw;
    }
    preview->Free();
}

} // namespace vex::platform
