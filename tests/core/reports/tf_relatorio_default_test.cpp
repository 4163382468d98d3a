// The report bases: the company logo loaded once per report instance, the header and footer as
// designed, and the two bases' difference on reports without rows.
#include "core/reports/tf_relatorio_default.h"
#include "core/reports/tf_relatorio_default5.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/pdf_device.h"
#include "tests/core/reports/logotipo_teste.h"
#include "tests/platform/report/report_files.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <type_traits>

using namespace vex::platform;

namespace {

MemoryPipeline Linhas(int quantas)
{
    MemoryPipeline linhas({{"CODIGO", FieldType::Integer}});
    for (int i = 1; i <= quantas; ++i)
        linhas.AddRow({Variant(i)});
    return linhas;
}

// A detail band tall enough that `linhas` rows fill several pages.
template <typename Base> void AdicionaDetalhe(Base &relatorio, ReportPipeline &linhas)
{
    relatorio.pipeline = &linhas;
    auto codigo = std::make_unique<ReportDataText>("T_Codigo", "CODIGO");
    relatorio.AddBand(BandKind::Detail, "Detail", 300)->Add(std::move(codigo));
}

const QImage *LogotipoImpresso(const ModelPage &pagina)
{
    const PlacedItem *item = pagina.Find("QRImage1");
    return item ? &item->image : nullptr;
}

template <typename Base> class BasesTest : public testing::Test {
};
using Bases = testing::Types<TF_Relatorio_Default, TF_Relatorio_Default5>;
TYPED_TEST_SUITE(BasesTest, Bases);

// However often the report prints and its events fire, the logo is read once per instance and
// printed on every page.
TYPED_TEST(BasesTest, LogoIsLoadedOncePerReportInstance)
{
    LogotipoDeTeste logotipo(LogotipoDeTeste::Azul);
    MemoryPipeline linhas = Linhas(8);
    TypeParam relatorio;
    AdicionaDetalhe(relatorio, linhas);

    const PageModel primeira = relatorio.Produce();
    const PageModel segunda = relatorio.Produce();
    EXPECT_EQ(logotipo.chamadas, 1);
    ASSERT_GE(primeira.pages.size(), 2u);
    for (const PageModel *modelo : {&primeira, &segunda}) {
        for (const ModelPage &pagina : modelo->pages) {
            const QImage *impresso = LogotipoImpresso(pagina);
            ASSERT_NE(impresso, nullptr);
            EXPECT_EQ(impresso->size(), QSize(30, 10));
            EXPECT_EQ(impresso->pixelColor(0, 0), QColor(Qt::blue));
        }
    }

    TypeParam outro; // a new instance reads it again
    AdicionaDetalhe(outro, linhas);
    outro.Produce();
    EXPECT_EQ(logotipo.chamadas, 2);
}

// A company without a logo prints an empty logo area, not the picture the base holds at design.
TYPED_TEST(BasesTest, CompanyWithoutLogoPrintsNoPicture)
{
    LogotipoDeTeste logotipo([] { return std::unique_ptr<QImage>(); });
    MemoryPipeline linhas = Linhas(1);
    TypeParam relatorio;
    EXPECT_FALSE(relatorio.QRImage1->picture.isNull()) << "the base holds a design picture";
    AdicionaDetalhe(relatorio, linhas);
    const PageModel modelo = relatorio.Produce();
    ASSERT_EQ(modelo.pages.size(), 1u);
    EXPECT_EQ(LogotipoImpresso(modelo.pages[0]), nullptr);
    EXPECT_EQ(logotipo.chamadas, 1);
}

// A failing load is swallowed: the report prints, and the load is not tried again.
TYPED_TEST(BasesTest, FailingLogoIsSwallowedAndNotRetried)
{
    LogotipoDeTeste logotipo(
        []() -> std::unique_ptr<QImage> { throw std::runtime_error("sem conexão"); });
    MemoryPipeline linhas = Linhas(3);
    TypeParam relatorio;
    AdicionaDetalhe(relatorio, linhas);
    PageModel modelo;
    ASSERT_NO_THROW(modelo = relatorio.Produce());
    ASSERT_NO_THROW(relatorio.Produce());
    EXPECT_EQ(logotipo.chamadas, 1);
    ASSERT_FALSE(modelo.pages.empty());
    EXPECT_NE(modelo.pages[0].Find("QRLabel1"), nullptr);
}

// An image switched off is not loaded at all.
TYPED_TEST(BasesTest, DisabledLogoIsNotLoaded)
{
    LogotipoDeTeste logotipo(LogotipoDeTeste::Azul);
    MemoryPipeline linhas = Linhas(1);
    TypeParam relatorio;
    relatorio.QRImage1->visible = false;
    AdicionaDetalhe(relatorio, linhas);
    const PageModel modelo = relatorio.Produce();
    EXPECT_EQ(logotipo.chamadas, 0);
    EXPECT_EQ(LogotipoImpresso(modelo.pages.at(0)), nullptr);
}

// Every page carries the title at the band's right edge, the maker's line, the date and time of
// issue and its number.
TYPED_TEST(BasesTest, HeaderAndFooterOnEveryPage)
{
    LogotipoDeTeste logotipo(LogotipoDeTeste::Azul);
    MemoryPipeline linhas = Linhas(8);
    TypeParam relatorio;
    relatorio.QRLabel1->caption = "Solicitação de Compras";
    relatorio.SetPrintTime(DateTime::EncodeDateTime(2024, 3, 5, 14, 7, 9));
    AdicionaDetalhe(relatorio, linhas);

    const PageModel modelo = relatorio.Produce();
    ASSERT_GE(modelo.pages.size(), 2u);
    for (size_t p = 0; p < modelo.pages.size(); ++p) {
        const ModelPage &pagina = modelo.pages[p];
        SCOPED_TRACE(p);
        const PlacedItem *titulo = pagina.Find("QRLabel1");
        ASSERT_NE(titulo, nullptr);
        EXPECT_EQ(titulo->text, "Solicitação de Compras");
        EXPECT_DOUBLE_EQ(titulo->rect.right(), 38 + 718);
        // The second base's maker line starts with a blank; the first base's does not.
        const QString fabricante = std::is_same_v<TypeParam, TF_Relatorio_Default5>
                                       ? " ORBEQ - Sistemas Corporativos"
                                       : "ORBEQ - Sistemas Corporativos";
        EXPECT_EQ(pagina.Find("QRLabel4")->text, fabricante);
        EXPECT_EQ(pagina.Find("QRLabel5")->text, "Emissão:");
        EXPECT_EQ(pagina.Find("QRSysData1")->text, "05/03/2024 14:07:09");
        EXPECT_EQ(pagina.Find("QRLabel6")->text, "Página:");
        EXPECT_EQ(pagina.Find("QRSysData2")->text, QString::number(p + 1));
        EXPECT_DOUBLE_EQ(pagina.Find("QRSysData2")->rect.right(), 38 + 718);
    }
}

// The first base prints nothing without rows; the second prints its frame.
TEST(RelatorioSemLinhas, OnlyTheSecondBasePrints)
{
    LogotipoDeTeste logotipo(LogotipoDeTeste::Azul);
    MemoryPipeline vazio = Linhas(0);
    TF_Relatorio_Default primeira;
    AdicionaDetalhe(primeira, vazio);
    EXPECT_TRUE(primeira.Produce().pages.empty());

    TF_Relatorio_Default5 segunda;
    AdicionaDetalhe(segunda, vazio);
    const PageModel modelo = segunda.Produce();
    ASSERT_EQ(modelo.pages.size(), 1u);
    EXPECT_NE(modelo.pages[0].Find("QRLabel6"), nullptr);
    EXPECT_EQ(modelo.title, "Visualização");
}

// The base's PDF holds the title, the footer texts and the page numbers.
TEST(RelatorioEmPdf, TitleAndFootersInThePdf)
{
    LogotipoDeTeste logotipo(LogotipoDeTeste::Azul);
    MemoryPipeline linhas = Linhas(5);
    TF_Relatorio_Default relatorio;
    relatorio.QRLabel1->caption = "Relação Inconsistências Contabilização";
    AdicionaDetalhe(relatorio, linhas);
    QTemporaryDir pasta;
    relatorio.device = ReportDevice::PdfFile;
    relatorio.fileName = pasta.filePath("relatorio.pdf");
    ASSERT_TRUE(relatorio.Print());

    const QStringList paginas = vex::test::PdfPages(relatorio.fileName);
    ASSERT_EQ(paginas.size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(paginas[p].contains("Relação Inconsistências Contabilização"));
        EXPECT_TRUE(paginas[p].contains("ORBEQ - Sistemas Corporativos"));
        EXPECT_TRUE(paginas[p].contains(
            QRegularExpression("Emissão:\\s*\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d")));
        EXPECT_TRUE(paginas[p].contains(QRegularExpression(QString("Página:\\s+%1").arg(p + 1))));
    }
}

} // namespace
