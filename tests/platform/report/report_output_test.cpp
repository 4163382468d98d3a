// A report sent to its device: the preview window, the printer after the print dialog (nothing is
// laid out when the user cancels), and files.
#include "platform/report/memory_pipeline.h"
#include "platform/report/print_job.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform/report/report_files.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vex::platform;

namespace {

class OutputTest : public testing::Test {
protected:
    OutputTest() : rows({{"CODIGO", FieldType::Integer}, {"VALOR", FieldType::FMTBcd}})
    {
        for (int i = 1; i <= 7; ++i)
            rows.AddRow({Variant(i), Variant(Decimal(i * 100))});
        report.title = "Histórico de Compras";
        report.pipeline = &rows;
        ReportBand *detail = report.AddBand(BandKind::Detail, "Detail", 400);
        detail->Add(std::make_unique<ReportDataText>("T_Codigo", "CODIGO"));
        auto valor = std::make_unique<ReportDataText>("T_Valor", "VALOR");
        valor->left = 100;
        valor->displayFormat = "#,0.00";
        detail->Add(std::move(valor));
        report.beforePrint = [this](Report &) { ++produced; };
        previous = InstallPrinterFactory([this](const PrintRequest &request) {
            printedOn = request.printerName;
            auto printer = std::make_unique<QPrinter>();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(dir.filePath("printer.pdf"));
            return printer;
        });
    }
    ~OutputTest() override { InstallPrinterFactory(previous); }

    MemoryPipeline rows;
    Report report;
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    PrinterFactory previous;
    QString printedOn;
    int produced = 0;
};

// A cancelled print dialog leaves the report unproduced: its hooks, which may write, never run.
TEST_F(OutputTest, CancelledPrintDialogProducesNothing)
{
    report.device = ReportDevice::Printer;
    dialogs.ExpectPrint().Cancel();
    EXPECT_FALSE(report.Print());
    EXPECT_EQ(produced, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("printer.pdf")));
}

// Confirmed, the report prints the chosen pages on the chosen printer.
TEST_F(OutputTest, PrinterDevicePrintsTheChosenPages)
{
    report.device = ReportDevice::Printer;
    dialogs.ExpectPrint().Pages(3, 4);
    ASSERT_TRUE(report.Print());
    EXPECT_EQ(produced, 1);
    const QStringList pages = vex::test::PdfPages(dir.filePath("printer.pdf"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("5")) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("7")) << pages[1].toStdString();

    report.showPrintDialog = false; // straight to the default printer, every page
    ASSERT_TRUE(report.Print());
    EXPECT_EQ(vex::test::PdfPages(dir.filePath("printer.pdf")).size(), 4);
    EXPECT_TRUE(printedOn.isEmpty());
}

// The file devices write the file named on the report.
TEST_F(OutputTest, FileDevices)
{
    report.device = ReportDevice::PdfFile;
    report.fileName = dir.filePath("COTACAO.PDF");
    ASSERT_TRUE(report.Print());
    EXPECT_TRUE(vex::test::PdfPages(report.fileName).join("").contains("700,00"));

    report.device = ReportDevice::SpreadsheetFile;
    report.fileName = dir.filePath("COTACAO.XLSX");
    ASSERT_TRUE(report.Print());
    const auto cells = vex::test::ReadSheet(report.fileName);
    ASSERT_TRUE(cells.count("B7"));
    EXPECT_TRUE(cells.at("B7").number);
    EXPECT_EQ(cells.at("B7").value, "700");
    EXPECT_EQ(produced, 2);
}

// The screen device shows the report's own preview: the pages zoomed to fit, paged by its
// buttons, printed or saved from there.
TEST_F(OutputTest, PreviewShowsPagesAndSavesThem)
{
    report.device = ReportDevice::Screen;
    const QString saved = dir.filePath("salvo.pdf");
    dialogs.ExpectModal<ReportPreview>([&](ReportPreview &preview) {
        EXPECT_EQ(preview.windowTitle(), "Histórico de Compras");
        EXPECT_EQ(preview.Viewer->PageCount(), 4);
        EXPECT_EQ(preview.Viewer->zoomSetting(), ReportViewer::ZoomSetting::WholePage);
        preview.B_Ultima->click();
        EXPECT_EQ(preview.Viewer->AbsolutePageNo(), 4);
        preview.B_Anterior->click();
        EXPECT_EQ(preview.Viewer->AbsolutePageNo(), 3);
        EXPECT_EQ(preview.L_Status->text(), "Página 3 de 4");
        preview.CB_Zoom->setCurrentIndex(1);
        EXPECT_EQ(preview.Viewer->zoomSetting(), ReportViewer::ZoomSetting::PageWidth);

        dialogs.ExpectSaveFile().Answer(saved);
        preview.B_Salva->click();
        dialogs.ExpectPrint();
        preview.B_Imprime->click();
        preview.B_Fecha->click();
    });
    ASSERT_TRUE(report.Print());
    dialogs.Verify();
    EXPECT_EQ(produced, 1) << "printing from the preview prints the pages already made";
    EXPECT_EQ(vex::test::PdfPages(saved).size(), 4);
    EXPECT_EQ(vex::test::PdfPages(dir.filePath("printer.pdf")).size(), 4);
}

} // namespace
