// The second library's preview window on a two-page report, headless: one generation per showing,
// the four page moves, a page beyond the last, the zoom entries and printing to a file through the
// print dialog.
#include "core_xe/reports/tcf_preview_xe.h"

#include "platform/report/memory_pipeline.h"
#include "platform/report/print_job.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform/report/report_files.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;

namespace {

class PreviewXETest : public testing::Test {
protected:
    PreviewXETest() : linhas({{"CODIGO", FieldType::Integer}})
    {
        for (int i = 1; i <= 6; ++i)
            linhas.AddRow({Variant(i)});
        relatorio.pipeline = &linhas;
        relatorio.AddBand(BandKind::Detail, "Detail", 300)
            ->Add(std::make_unique<ReportDataText>("T_Codigo", "CODIGO"));
        relatorio.AddBand(BandKind::PageFooter, "Footer", 20)
            ->Add(std::make_unique<ReportSystemData>("Numero", ReportSystemData::Data::PageNumber));
        relatorio.beforePrint = [this](Report &) { ++geracoes; };
    }

    void Executa(std::function<void(TCF_PreviewXE &)> drive)
    {
        dialogs.ExpectModal<TCF_PreviewXE>([drive](TCF_PreviewXE &f) {
            f.resize(800, 600);
            QApplication::setActiveWindow(&f);
            QApplication::processEvents();
            drive(f);
            f.B_Sair->click();
        });
        preview->Execute(relatorio);
        dialogs.Verify();
    }

    MemoryPipeline linhas;
    Report relatorio;
    ScriptedDialogs dialogs;
    int geracoes = 0;
    std::unique_ptr<TCF_PreviewXE, void (*)(TCF_PreviewXE *)> preview{
        CreateForm<TCF_PreviewXE>(), [](TCF_PreviewXE *f) { f->Free(); }};
};

// Each showing generates the report once, when the page box first takes the focus; the page
// buttons move through the two pages and a page beyond the last stays on a valid one.
TEST_F(PreviewXETest, GeneratesOncePerShowingAndMovesThroughThePages)
{
    for (int vez = 1; vez <= 2; ++vez) {
        Executa([&](TCF_PreviewXE &f) {
            EXPECT_EQ(f.windowTitle(), "Visualização");
            f.NumEdit1Enter();
            f.NumEdit1Enter();
            EXPECT_TRUE(f.Executed);
            ASSERT_EQ(f.ppViewer1->PageCount(), 2);
            f.SpeedButton6->click();
            EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 2);
            f.SpeedButton5->click();
            EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 2);
            f.SpeedButton4->click();
            EXPECT_EQ(f.NumEdit1->value(), 1);
            f.SpeedButton5->click();
            f.SpeedButton3->click();
            EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 1);
            f.NumEdit1->setValue(9);
            f.NumEdit1Exit();
            EXPECT_GE(f.ppViewer1->AbsolutePageNo(), 1);
            EXPECT_LE(f.ppViewer1->AbsolutePageNo(), 2);
        });
        EXPECT_EQ(geracoes, vez);
    }
}

// Every zoom entry applies and gives the focus back to the page box.
TEST_F(PreviewXETest, ZoomEntries)
{
    Executa([](TCF_PreviewXE &f) {
        f.NumEdit1Enter();
        const QStringList entradas{"Largura da Página",
                                   "Página Inteira",
                                   "Tamanho Normal",
                                   "10%",
                                   "25%",
                                   "50%",
                                   "75%",
                                   "100%",
                                   "150%"};
        ASSERT_EQ(f.AdrockComboBox1->count(), entradas.size());
        for (int i = 0; i < entradas.size(); ++i) {
            EXPECT_EQ(f.AdrockComboBox1->itemText(i), entradas[i]);
            f.AdrockComboBox1->setCurrentIndex(i);
            f.AdrockComboBox1Change();
        }
        EXPECT_EQ(f.ppViewer1->zoomSetting(), ReportViewer::ZoomSetting::Percentage);
    });
}

// Printing goes through the print dialog to the printer it returns (here a PDF file).
TEST_F(PreviewXETest, PrintsThroughTheDialog)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("ordem.pdf");
    PrinterFactory anterior = InstallPrinterFactory([&](const PrintRequest &) {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(arquivo);
        return printer;
    });
    Executa([this](TCF_PreviewXE &f) {
        dialogs.ExpectPrint();
        f.NumEdit1Enter();
        f.B_Imprime->click();
    });
    InstallPrinterFactory(anterior);
    EXPECT_EQ(vex::test::PdfPages(arquivo).size(), 2);
}

} // namespace
