// The preview window: the report is generated when the page box first takes the focus, pages
// move by buttons, box and keys, the zoom list applies, and printing goes through the dialog.
#include "core/reports/tf_preview.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/print_job.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform/report/report_files.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vex::platform;

namespace {

class PreviewTest : public testing::Test {
protected:
    PreviewTest() : linhas({{"CODIGO", FieldType::Integer}})
    {
        for (int i = 1; i <= 12; ++i)
            linhas.AddRow({Variant(i)});
        relatorio.pipeline = &linhas;
        relatorio.AddBand(BandKind::Detail, "Detail", 300)
            ->Add(std::make_unique<ReportDataText>("T_Codigo", "CODIGO"));
        auto numero =
            std::make_unique<ReportSystemData>("Numero", ReportSystemData::Data::PageNumber);
        relatorio.AddBand(BandKind::PageFooter, "Footer", 20)->Add(std::move(numero));
        ++geracoes;
        relatorio.beforePrint = [this](Report &) { ++geracoes; };
        geracoes = 0;
    }

    // Shows the preview modally; `drive` works it and the window is closed after it.
    void Executa(std::function<void(TF_Preview &)> drive)
    {
        dialogs.ExpectModal<TF_Preview>([drive](TF_Preview &f) {
            f.resize(800, 600);
            QApplication::setActiveWindow(&f);
            QApplication::processEvents();
            drive(f);
            f.B_Sair->click();
        });
        TF_Preview *preview = CreateForm<TF_Preview>();
        preview->Execute(relatorio);
        preview->Free();
        dialogs.Verify();
    }

    static void Tecla(TF_Preview &f, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(f.NumEdit1, &event);
    }

    MemoryPipeline linhas;
    Report relatorio;
    ScriptedDialogs dialogs;
    int geracoes = 0;
};

// Shown, the window generates the report once, on the page box's first focus, and shows page 1.
TEST_F(PreviewTest, GeneratesOnceWhenThePageBoxTakesTheFocus)
{
    Executa([this](TF_Preview &f) {
        EXPECT_EQ(f.windowTitle(), "Visualização");
        f.NumEdit1Enter();
        EXPECT_TRUE(f.Executed);
        EXPECT_EQ(geracoes, 1);
        f.NumEdit1->clearFocus();
        f.NumEdit1->setFocus();
        f.NumEdit1Enter();
        EXPECT_EQ(geracoes, 1);
        EXPECT_EQ(f.ppViewer1->PageCount(), 4);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(f.AdrockComboBox1->currentText(), "Largura da Página");
        EXPECT_EQ(f.ppViewer1->zoomSetting(), ReportViewer::ZoomSetting::PageWidth);
        EXPECT_FALSE(f.L_Status->text().isEmpty());
    });
}

// The page buttons and the page box move the viewer, and the box follows the viewer.
TEST_F(PreviewTest, PageButtonsAndBox)
{
    Executa([](TF_Preview &f) {
        f.NumEdit1Enter();
        f.SpeedButton6->click();
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 4);
        EXPECT_EQ(f.NumEdit1->value(), 4);
        f.SpeedButton4->click();
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 3);
        f.SpeedButton3->click();
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 1);
        f.SpeedButton5->click();
        EXPECT_EQ(f.NumEdit1->value(), 2);

        f.NumEdit1->setValue(3);
        Tecla(f, Qt::Key_Return);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 3);
        EXPECT_EQ(f.L_Status->text(), f.ppViewer1->StatusText());
    });
}

// Page Down at the bottom of page 1 shows page 2 from its top; Page Up at the top of page 2
// shows page 1 from its bottom; inside a page they scroll by ten increments.
TEST_F(PreviewTest, PageKeysScrollThenTurnPages)
{
    Executa([](TF_Preview &f) {
        f.NumEdit1Enter();
        QScrollBar *barra = f.ppViewer1->verticalScrollBar();
        ASSERT_GT(barra->maximum(), 10 * f.ppViewer1->ScrollIncrement()) << "the page must scroll";

        Tecla(f, Qt::Key_PageDown);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(barra->value(), 10 * f.ppViewer1->ScrollIncrement());

        barra->setValue(barra->maximum());
        Tecla(f, Qt::Key_PageDown);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 2);
        EXPECT_EQ(barra->value(), 0);

        Tecla(f, Qt::Key_PageUp);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(barra->value(), barra->maximum());

        Tecla(f, Qt::Key_PageUp);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(barra->value(), barra->maximum() - 10 * f.ppViewer1->ScrollIncrement());
    });
}

// Ctrl alone with Home or End jumps to the first or last page; Home and End otherwise (Ctrl+Shift
// included) go to the top or bottom of the page; arrows scroll by one increment.
TEST_F(PreviewTest, HomeEndAndArrowKeys)
{
    Executa([](TF_Preview &f) {
        f.NumEdit1Enter();
        QScrollBar *barra = f.ppViewer1->verticalScrollBar();
        f.ppViewer1->GotoPage(2);

        Tecla(f, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 2);
        EXPECT_EQ(barra->value(), barra->maximum());
        Tecla(f, Qt::Key_Home);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 2);
        EXPECT_EQ(barra->value(), 0);

        Tecla(f, Qt::Key_Down);
        EXPECT_EQ(barra->value(), f.ppViewer1->ScrollIncrement());
        Tecla(f, Qt::Key_Up);
        EXPECT_EQ(barra->value(), 0);

        Tecla(f, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 4);
        Tecla(f, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(f.ppViewer1->AbsolutePageNo(), 1);
    });
}

// Each zoom item sets the viewer's zoom.
TEST_F(PreviewTest, ZoomList)
{
    Executa([](TF_Preview &f) {
        f.NumEdit1Enter();
        struct Caso {
            const char *item;
            ReportViewer::ZoomSetting setting;
            int percentage;
        };
        const Caso casos[] = {
            {"Página Inteira", ReportViewer::ZoomSetting::WholePage, 0},
            {"Tamanho Normal", ReportViewer::ZoomSetting::Percentage, 100},
            {"25%", ReportViewer::ZoomSetting::Percentage, 25},
            {"150%", ReportViewer::ZoomSetting::Percentage, 150},
            {"Largura da Página", ReportViewer::ZoomSetting::PageWidth, 0},
        };
        for (const Caso &caso : casos) {
            SCOPED_TRACE(caso.item);
            f.AdrockComboBox1->setCurrentText(caso.item);
            EXPECT_EQ(f.ppViewer1->zoomSetting(), caso.setting);
            if (caso.percentage) {
                EXPECT_EQ(f.ppViewer1->ZoomPercentage(), caso.percentage);
                EXPECT_DOUBLE_EQ(f.ppViewer1->Scale(), caso.percentage / 100.0);
            }
        }
        const qreal largura = f.ppViewer1->Scale();
        f.AdrockComboBox1->setCurrentText("Página Inteira");
        EXPECT_LT(f.ppViewer1->Scale(), largura);
    });
}

// Printing from the preview goes through the print dialog, with its copies and pages.
TEST_F(PreviewTest, PrintFromThePreview)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("impresso.pdf");
    PrinterFactory anterior = InstallPrinterFactory([&](const PrintRequest &) {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(arquivo);
        return printer;
    });
    Executa([this](TF_Preview &f) {
        dialogs.ExpectPrint().Pages(2, 3);
        dialogs.ExpectPrint().Cancel();
        f.NumEdit1Enter();
        f.B_Imprime->click();
        f.B_Imprime->click(); // cancelled: nothing printed
    });
    InstallPrinterFactory(anterior);

    const QStringList paginas = vex::test::PdfPages(arquivo);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains("2"));
    EXPECT_TRUE(paginas[1].contains("3"));
}

} // namespace
