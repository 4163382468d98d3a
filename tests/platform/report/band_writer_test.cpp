// Bands laid out from descriptions: the names, places, formats and order of the items the band
// writer puts on a band, read back from the laid-out page.
#include "platform/report/band_writer.h"
#include "platform/report/memory_pipeline.h"
#include "platform/report/report.h"

#include <gtest/gtest.h>

using namespace vex::platform;

namespace {

class BandWriterTest : public testing::Test {
protected:
    BandWriterTest()
        : rows({{"CODIGO", FieldType::Integer},
                {"NOME", FieldType::String},
                {"VALOR", FieldType::FMTBcd},
                {"OBS", FieldType::String}})
    {
        report.page = PageSetup::A4(PageOrientation::Portrait, 10);
        report.pipeline = &rows;
        rows.AddRow({Variant(7), Variant(QStringLiteral("PARAFUSO")),
                     Variant(Decimal::Parse(QStringLiteral("1234.5"))),
                     Variant(QStringLiteral("UMA OBSERVACAO"))});
    }

    ReportBand &Detail() { return *report.AddBand(BandKind::Detail, "Detalhe", 40); }

    // Each item of the first page as "name text @left,top width", left and top from its band.
    std::vector<std::string> Items()
    {
        const PageModel model = report.Produce();
        std::vector<std::string> items;
        if (model.pages.empty())
            return items;
        const ModelPage &page = model.pages.front();
        for (const PlacedItem &item : page.items) {
            const QPointF band = page.bands[size_t(item.band)].rect.topLeft();
            items.push_back(QStringLiteral("%1 %2 @%3,%4 %5")
                                .arg(item.name, item.text)
                                .arg(item.rect.left() - band.x())
                                .arg(item.rect.top() - band.y())
                                .arg(item.rect.width())
                                .toStdString());
        }
        return items;
    }

    const PlacedItem *Placed(const QString &name)
    {
        model = report.Produce();
        return model.pages.empty() ? nullptr : model.pages.front().Find(name);
    }

    MemoryPipeline rows;
    Report report;
    PageModel model;
};

// Captions and values in the order given, values named after their field with the prefix; a row
// may hold only a value or only a caption.
TEST_F(BandWriterTest, LabelledValuesPlaceCaptionsThenValues)
{
    static const LabelledValue linhas[] = {
        {nullptr, "", "NOME", 0, 0, 0, 100, 200},
        {"lblCodigo", "Código:", "CODIGO", 10, 20, 50, 70, 40},
        {"lblSo", "Só texto", nullptr, 300, 20, 80},
        {"lblValor", "Valor:", "VALOR", 400, 0, 40, 440, 90, "#,0.00", false, Qt::AlignRight}};
    BandWriter(Detail(), "T_").LabelledValues(linhas);

    const std::vector<std::string> esperado = {
        "T_NOME PARAFUSO @100,0 200", "lblCodigo Código: @10,20 50", "T_CODIGO 7 @70,20 40",
        "lblSo Só texto @300,20 80",  "lblValor Valor: @400,0 40",   "T_VALOR 1.234,50 @440,0 90"};
    EXPECT_EQ(Items(), esperado);
    const PlacedItem *valor = Placed("T_VALOR");
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_FALSE(valor->wordWrap);
}

// A wrapped value grows its band with the text; one that does not wrap keeps the band's height.
TEST_F(BandWriterTest, WrappedValueStretchesItsBand)
{
    const struct {
        bool wrap;
        bool grows;
    } casos[] = {{true, true}, {false, false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.wrap);
        rows.Clear();
        rows.AddRow({Variant(1), Variant(), Variant(),
                     Variant(QString(40, QChar(u'x')).append(' ').repeated(12))});
        Report relatorio;
        relatorio.page = PageSetup::A4(PageOrientation::Portrait, 10);
        relatorio.pipeline = &rows;
        const LabelledValue linha[] = {{"lblObs", "Obs:", "OBS", 0, 0, 40, 40, 150, "", caso.wrap}};
        BandWriter(*relatorio.AddBand(BandKind::Detail, "Detalhe", 20)).LabelledValues(linha);
        const PageModel pagina = relatorio.Produce();
        ASSERT_EQ(pagina.pages.size(), 1u);
        const PlacedItem *obs = pagina.pages[0].Find("OBS");
        ASSERT_NE(obs, nullptr);
        EXPECT_EQ(obs->wordWrap, caso.wrap);
        EXPECT_EQ(pagina.pages[0].BandsOf(BandKind::Detail)[0]->rect.height() > 20, caso.grows);
    }
}

// Column titles and cells from one table: a cell may sit inside its title's width, and a column
// without a field has a title only (here the report's own line count fills it).
TEST_F(BandWriterTest, ItemTableTitlesAndCells)
{
    static const TableColumn colunas[] = {
        {"lblSeq", "SEQ.", 0, 30},
        {"lblNome", "NOME", 30, 100, "NOME", "", Qt::AlignLeft, false, 4},
        {"lblValor", "VALOR", 130, 80, "VALOR", "#,0.0", Qt::AlignRight}};
    ReportGroup *grupo = report.AddGroup("Grupo", "CODIGO");
    BandWriter titulos(grupo->header());
    grupo->header().height = 20;
    titulos.ColumnTitles(colunas, 4);
    BandWriter linha(Detail());
    linha.LineCount("SEQ", grupo, 0, 30);
    linha.ColumnCells(colunas);

    const std::vector<std::string> esperado = {
        "lblSeq SEQ. @0,4 30", "lblNome NOME @30,4 100", "lblValor VALOR @130,4 80",
        "SEQ 1 @0,0 30",       "NOME PARAFUSO @34,0 96", "VALOR 1.234,5 @130,0 80"};
    EXPECT_EQ(Items(), esperado);
}

// Each amount right-aligned after its caption, at the block's widths.
TEST_F(BandWriterTest, CaptionedAmounts)
{
    static const CaptionedAmount totais[] = {{"lblTotal", "Total:", "VALOR", 200, 4},
                                             {"lblCodigo", "Código:", "CODIGO", 0, 18}};
    BandWriter(Detail()).CaptionedAmounts(totais, 70, 100, "#,0.00");
    const std::vector<std::string> esperado = {
        "lblTotal Total: @200,4 70", "VALOR 1.234,50 @270,4 100", "lblCodigo Código: @0,18 70",
        "CODIGO 7,00 @70,18 100"};
    EXPECT_EQ(Items(), esperado);
    const PlacedItem *codigo = Placed("CODIGO");
    ASSERT_NE(codigo, nullptr);
    EXPECT_EQ(codigo->alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// A detail report prints under its band, its title included, only when its pipeline has rows.
TEST_F(BandWriterTest, DetailReportPrintsNothingWithoutRows)
{
    MemoryPipeline parcelas({{"PARCELA", FieldType::Integer}});
    BandWriter(Detail()).Label("lblItem", "Item", 0, 0);
    auto sub = DetailReport(&parcelas);
    BandWriter(*sub->AddBand(BandKind::Title, "Titulo", 14)).Label("lblParcelas", "Parcelas", 0, 0);
    BandWriter(*sub->AddBand(BandKind::Detail, "Parcela", 14)).Data("PARCELA", 0, 0, 50);
    report.band(BandKind::Detail)->AddSubReport(std::move(sub));

    EXPECT_EQ(Items(), std::vector<std::string>{"lblItem Item @0,0 90"});
    parcelas.AddRow({Variant(3)});
    EXPECT_EQ(Items(),
              (std::vector<std::string>{"lblItem Item @0,0 90", "lblParcelas Parcelas @0,0 90",
                                        "PARCELA 3 @0,0 50"}));
}

} // namespace
