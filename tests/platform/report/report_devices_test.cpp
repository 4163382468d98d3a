// What the devices write from one page model: the PDF's text, the printer's pages, the
// spreadsheet's typed cells.
#include "platform/report/memory_pipeline.h"
#include "platform/report/pdf_device.h"
#include "platform/report/printer_device.h"
#include "platform/report/report.h"
#include "platform/report/spreadsheet_device.h"
#include "tests/platform/report/report_files.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vex::platform;
using vex::test::PdfPages;
using vex::test::ReadSheet;

namespace {

// Sets up one listing with a page header, column heads, a detail line and a page footer. Each test
// adds its rows first, then calls Produce and hands the resulting model to a device.
class DevicesTest : public testing::Test {
protected:
    DevicesTest()
        : rows({{"CODIGO", FieldType::Integer},
                {"DESCRICAO", FieldType::String},
                {"VALOR", FieldType::FMTBcd},
                {"DATA", FieldType::DateTime}})
    {
        report.title = "Relação de Materiais";
        report.pipeline = &rows;
        report.page = PageSetup::A4(PageOrientation::Portrait, 10);
        // A fixed print time makes the footer text predictable: 05/03/2024 14:07:09 on each run.
        report.SetPrintTime(DateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9));

        ReportBand *header = report.AddBand(BandKind::PageHeader, "QRBand2", 56);
        auto title = std::make_unique<ReportLabel>("QRLabel1", "Relação de Materiais");
        title->width = 300;
        header->Add(std::move(title));

        ReportBand *columns = report.AddBand(BandKind::ColumnHeader, "ColumnHeaderBand1", 18);
        // The heads and the detail texts below use the same left and width pairs, such as 340 and
        // 100 for the value, so that each value stands under its head. Change both together.
        AddColumn(columns, std::make_unique<ReportLabel>("H_Codigo", "Código"), 10, 60);
        AddColumn(columns, std::make_unique<ReportLabel>("H_Descricao", "Descrição"), 80, 250);
        AddColumn(columns, std::make_unique<ReportLabel>("H_Valor", "Valor"), 340, 100);
        AddColumn(columns, std::make_unique<ReportLabel>("H_Data", "Data"), 450, 100);

        ReportBand *detail = report.AddBand(BandKind::Detail, "DetailBand1", 20);
        AddColumn(detail, std::make_unique<ReportDataText>("T_Codigo", "CODIGO"), 10, 60);
        AddColumn(detail, std::make_unique<ReportDataText>("T_Descricao", "DESCRICAO"), 80, 250);
        auto valor = std::make_unique<ReportDataText>("T_Valor", "VALOR");
        // The second section prints negatives with a minus sign. The spreadsheet test expects this
        // picture to come out as the cell format #,##0.00.
        valor->displayFormat = "#,0.00;-#,0.00";
        AddColumn(detail, std::move(valor), 340, 100);
        AddColumn(detail, std::make_unique<ReportDataText>("T_Data", "DATA"), 450, 100);

        ReportBand *footer = report.AddBand(BandKind::PageFooter, "QRBand4", 34);
        AddColumn(footer,
                  std::make_unique<ReportLabel>("QRLabel4", "ORBEQ - Sistemas Corporativos"), 2,
                  250);
        AddColumn(footer, std::make_unique<ReportLabel>("QRLabel5", "Emissão:"), 425, 55);
        AddColumn(
            footer,
            std::make_unique<ReportSystemData>("QRSysData1", ReportSystemData::Data::DateTime), 484,
            140);
        AddColumn(footer, std::make_unique<ReportLabel>("QRLabel6", "Página:"), 632, 50);
        AddColumn(
            footer,
            std::make_unique<ReportSystemData>("QRSysData2", ReportSystemData::Data::PageNumber),
            688, 30);
    }

    // Sets the place while the pointer is still held, then gives the item to the band. The
    // caller's pointer is empty afterwards.
    template <typename T>
    void AddColumn(ReportBand *band, std::unique_ptr<T> item, qreal left, qreal width)
    {
        item->left = left;
        item->width = width;
        band->Add(std::move(item));
    }

    // The value is 1234.5 plus the row number, so row 1 holds 1235.50 and row 60 holds 1294.50.
    // The date is the same in each row. The tests below rely on these numbers.
    void AddRows(int count)
    {
        for (int i = 1; i <= count; ++i) {
            rows.AddRow({Variant(i), Variant(QString("Material %1").arg(i)),
                         Variant(Decimal::Parse("1234.5") + Decimal(i)),
                         Variant(DateTime::EncodeDate(2024, 12, 31))});
        }
    }

    QString Path(const QString &name) const { return dir.filePath(name); }

    // Declared before the report, which keeps a plain pointer to it, so it is destroyed after the
    // report.
    MemoryPipeline rows;
    Report report;
    // Removes its folder and the written files when the fixture is destroyed, so each test starts
    // with an empty one.
    QTemporaryDir dir;
};

// The PDF holds the title, the column heads, the formatted values and each page's footer.
TEST_F(DevicesTest, PdfHoldsTitlesValuesAndPageFooters)
{
    // Header, heads and footer take 56 + 18 + 34 = 108 of the 1047 units between the margins. The
    // other 939 hold 46 lines of 20, so 60 rows fill one page and put 14 on a second.
    AddRows(60);
    const PageModel model = report.Produce();
    ASSERT_EQ(model.pages.size(), 2u);
    WritePdf(model, Path("lista.pdf"));

    const QStringList pages = PdfPages(Path("lista.pdf"));
    ASSERT_EQ(pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(pages[p].contains("Relação de Materiais"));
        EXPECT_TRUE(pages[p].contains("Descrição"));
        EXPECT_TRUE(pages[p].contains("ORBEQ - Sistemas Corporativos"));
        // The text tool pads with spaces to imitate the layout, so the patterns accept a run of
        // spaces between label and value.
        EXPECT_TRUE(pages[p].contains(QRegularExpression("Emissão:\\s*05/03/2024 14:07:09")))
            << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(QRegularExpression(QString("Página:\\s+%1").arg(p + 1))));
    }
    // Row 1 adds 1 to 1234.5, printed as 1.235,50. The dots are escaped because they are thousands
    // separators here, not pattern wildcards.
    EXPECT_TRUE(
        pages[0].contains(QRegularExpression("\\b1\\s+Material 1\\s+1\\.235,50\\s+31/12/2024")));
    EXPECT_TRUE(pages[1].contains(QRegularExpression("\\b60\\s+Material 60\\s+1\\.294,50")));
    // Row 60 belongs to the second page. Finding it here would mean the page break came too late.
    EXPECT_FALSE(pages[0].contains("Material 60"));
}

// Landscape reports make landscape PDF pages.
TEST_F(DevicesTest, PdfPagesFollowTheOrientation)
{
    AddRows(1);
    // Must be set before Produce, which lays the pages out from this setup.
    report.page.orientation = PageOrientation::Landscape;
    WritePdf(report.Produce(), Path("paisagem.pdf"));
    QProcess info;
    info.start("pdfinfo", {Path("paisagem.pdf")});
    // Also false when pdfinfo cannot be started, so a machine without that tool fails here and not
    // at the pattern below.
    ASSERT_TRUE(info.waitForFinished());
    const QString out = info.readAllStandardOutput();
    const QRegularExpressionMatch size =
        QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(out);
    ASSERT_TRUE(size.hasMatch()) << out.toStdString();
    // Only the proportion matters: a page wider than it is high is landscape.
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
}

// The model is produced first, outside the checks, so the exceptions can only come from the two
// writers when they meet a folder that does not exist.
TEST_F(DevicesTest, UnwritableFilesAreReported)
{
    AddRows(1);
    const PageModel model = report.Produce();
    EXPECT_THROW(WritePdf(model, "/nonexistent-folder/x.pdf"), std::runtime_error);
    EXPECT_THROW(WriteSpreadsheet(model, "/nonexistent-folder/x.xlsx"), std::runtime_error);
}

// The printer prints the range the print dialog chose, each copy in turn when it cannot copy.
TEST_F(DevicesTest, PrinterPrintsTheChosenRangeAndCopies)
{
    // At 46 lines a page, 130 rows give 46 + 46 + 38.
    AddRows(130); // 3 pages
    const PageModel model = report.Produce();
    ASSERT_EQ(model.pages.size(), 3u);

    QPrinter printer(QPrinter::HighResolution);
    // Prints into a PDF file, so the test needs no real printer and can read the pages back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("impresso.pdf"));
    // Page numbers count from 1 and both ends are included: pages 2 and 3, printed twice, make the
    // four pages expected below.
    printer.setFromTo(2, 3);
    printer.setCopyCount(2);
    PrintModel(model, printer);

    const QStringList pages = PdfPages(Path("impresso.pdf"));
    ASSERT_EQ(pages.size(), 4);
    // The whole range comes out before it is repeated. Copying page by page would give 2, 2, 3, 3.
    const QStringList numbers = {"2", "3", "2", "3"};
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(pages[p].contains(QRegularExpression("Página:\\s+" + numbers[p] + "\\b"))) << p;
}

// One row per detail line under the column heads (written once); numbers and dates stay typed;
// page headers and footers are left out.
TEST_F(DevicesTest, SpreadsheetHasOneTypedRowPerDetailLine)
{
    AddRows(60);
    const PageModel model = report.Produce();
    ASSERT_EQ(model.pages.size(), 2u);
    WriteSpreadsheet(model, Path("lista.xlsx"));

    const auto cells = ReadSheet(Path("lista.xlsx"));
    ASSERT_TRUE(cells.count("A1"));
    EXPECT_EQ(cells.at("A1").value, "Código");
    EXPECT_FALSE(cells.at("A1").number);
    EXPECT_EQ(cells.at("B1").value, "Descrição");
    EXPECT_EQ(cells.at("C1").value, "Valor");
    EXPECT_EQ(cells.at("D1").value, "Data");

    for (int line = 1; line <= 60; ++line) {
        const QString row = QString::number(line + 1);
        SCOPED_TRACE(line);
        ASSERT_TRUE(cells.count("A" + row));
        EXPECT_TRUE(cells.at("A" + row).number);
        EXPECT_EQ(cells.at("A" + row).value, QString::number(line));
        EXPECT_EQ(cells.at("B" + row).value, QString("Material %1").arg(line));
        EXPECT_TRUE(cells.at("C" + row).number);
        EXPECT_DOUBLE_EQ(cells.at("C" + row).value.toDouble(), 1234.5 + line);
        EXPECT_EQ(cells.at("C" + row).format, "#,##0.00");
        EXPECT_TRUE(cells.at("D" + row).number);
        // The number counts days from 30/12/1899; the cell format alone makes it show as a date.
        EXPECT_EQ(cells.at("D" + row).value, "45657"); // 31/12/2024 as a spreadsheet date
        EXPECT_EQ(cells.at("D" + row).format, "dd/mm/yyyy");
    }
    // Row 61 is the last one, so nothing from a footer may follow it.
    EXPECT_FALSE(cells.count("A62"));
    // Searches the whole sheet, since a header or footer text could land in a column the loop
    // above does not look at.
    for (const auto &[ref, cell] : cells) {
        EXPECT_NE(cell.value, "Relação de Materiais") << ref.toStdString();
        EXPECT_NE(cell.value, "Página:") << ref.toStdString();
    }
}

} // namespace
