#pragma once
// A banded report: page set-up, its bands and groups over one data pipeline, and the hooks that
// run while it prints. Produce() lays it out into a page model that every device renders.
#include "platform/db/datetime.h"
#include "platform/report/page_model.h"
#include "platform/report/page_setup.h"
#include "platform/report/report_band.h"

#include <QFont>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vex::platform {

class ReportPipeline;

// Where Print() sends a report.
enum class ReportDevice { Screen, Printer, PdfFile, SpreadsheetFile };

// Rows that share the value of a field form a group, with its own header and footer band.
class ReportGroup {
public:
    ReportGroup(QString name, QString fieldName);

    const QString &name() const { return name_; }
    QString fieldName;
    bool startNewPage = false; // each group after the first starts on a new page

    ReportBand &header() { return header_; }
    ReportBand &footer() { return footer_; }

private:
    QString name_;
    ReportBand header_;
    ReportBand footer_;
};

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject *owner = nullptr);
    ~Report() override;

    PageSetup page;
    ReportPipeline *pipeline = nullptr; // not owned
    QFont font;
    QString title;

    bool printIfEmpty = true; // without rows: still print title, headers and footers
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;

    // Runs once per Produce(), before anything is laid out.
    std::function<void(Report &report)> beforePrint;
    // Runs once per Produce(), after the last page.
    std::function<void(Report &report)> afterPrint;

    // One band of each of these kinds: title, page header, column header, detail, summary and
    // page footer. Adding a second one of a kind replaces the first.
    ReportBand *AddBand(BandKind kind, const QString &name, qreal height);
    ReportBand *band(BandKind kind) const;

    // Groups nest in the order they are added: the first is the outermost.
    ReportGroup *AddGroup(const QString &name, const QString &fieldName);
    const std::vector<std::unique_ptr<ReportGroup>> &groups() const { return groups_; }

    // The moment printed by the date and time system data; the current time unless set.
    void SetPrintTime(const DateTime &when) { printTime_ = when; }
    DateTime PrintTime() const;

    // Lays the report out: runs the hooks and reads the pipeline from its first row.
    PageModel Produce();

    ReportDevice device = ReportDevice::Screen;
    QString fileName;            // of the PDF and spreadsheet devices
    bool showPrintDialog = true; // of the printer device

    // Sends the report to its device: the preview window, the printer (after the print dialog,
    // before anything is laid out), or a file. False when the user cancels the print dialog.
    bool Print();
    // Shows the report in the preview window, modally, until the user closes it.
    void Preview();

private:
    std::vector<std::unique_ptr<ReportBand>> bands_;
    std::vector<std::unique_ptr<ReportGroup>> groups_;
    std::optional<DateTime> printTime_;
};

} // namespace vex::platform
