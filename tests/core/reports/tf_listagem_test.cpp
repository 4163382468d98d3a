// Listings built from a grid at run time: the columns taken, their places and alignments, the
// turn to landscape with the footer moved along, and the columns left out.
#include "core/reports/tf_listagem.h"
#include "core/reports/tf_listagem5.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "tests/core/reports/logotipo_teste.h"
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

using namespace vex::platform;

namespace {

constexpr qreal kMargem = 38; // the left margin, where bands begin on the page

class ListagemTest : public testing::Test {
protected:
    ListagemTest() : logotipo(LogotipoDeTeste::Azul)
    {
        database.Adopt(vex::test::SuiteDatabase::Get().Admin().get());
        query.SetDatabase(&database);
        query.SQL.SetText(R"(
SELECT CODIGO, NOME, VALOR, EMISSAO
  FROM (VALUES (1, 'Parafuso', CAST(10.50 AS numeric), TIMESTAMP '2024-01-02 10:00:00'),
               (2, 'Porca', CAST(0.25 AS numeric), TIMESTAMP '2024-01-03 11:30:00')) AS T(CODIGO, NOME, VALOR, EMISSAO)
 ORDER BY CODIGO
)");
        query.Open();
        fonte.SetDataSet(&query);
    }

    struct Coluna {
        QString campo;
        int largura;
        bool visivel = true;
    };

    // A grid on the query's data source with these columns, titled "Título <field>".
    std::unique_ptr<DBGrid> Grade(const std::vector<Coluna> &colunas)
    {
        auto grade = std::make_unique<DBGrid>();
        grade->SetDataSource(&fonte);
        for (const Coluna &c : colunas)
            grade->AddColumn(c.campo, "Título " + c.campo, c.largura).SetVisible(c.visivel);
        return grade;
    }

    // The fields of the data texts on the detail band, left to right.
    static QStringList Campos(const ReportBand &detalhe)
    {
        QStringList campos;
        for (const auto &item : detalhe.items())
            campos << static_cast<const ReportDataText &>(*item).fieldName;
        return campos;
    }

    static qreal Esquerda(const ReportBand &band, const QString &nome)
    {
        const ReportItem *item = band.Find(nome);
        return item ? item->left : -1;
    }

    LogotipoDeTeste logotipo;
    Database database;
    Query query;
    DataSource fonte;
};

// Columns that fit stay on a portrait page, left to right with a gap of 10, the footer where the
// design puts it.
TEST_F(ListagemTest, ColumnsThatFitGiveAPortraitListing)
{
    auto grade = Grade({{"CODIGO", 100}, {"NOME", 200}, {"VALOR", 150}});
    TF_Listagem listagem;
    listagem.CriaRelatorio(grade.get());

    EXPECT_EQ(listagem.page.orientation, PageOrientation::Portrait);
    EXPECT_EQ(Campos(*listagem.DetailBand1), QStringList({"CODIGO", "NOME", "VALOR"}));
    const std::vector<std::pair<QString, qreal>> lugares = {
        {"CODIGO", 10}, {"NOME", 120}, {"VALOR", 330}};
    for (const auto &[campo, esquerda] : lugares) {
        EXPECT_EQ(Esquerda(*listagem.ColumnHeaderBand1, "Titulo_" + campo), esquerda)
            << campo.toStdString();
        EXPECT_EQ(Esquerda(*listagem.DetailBand1, "Campo_" + campo), esquerda)
            << campo.toStdString();
    }
    const auto *titulo =
        static_cast<const ReportLabel *>(listagem.ColumnHeaderBand1->Find("Titulo_NOME"));
    EXPECT_EQ(titulo->caption, "Título NOME");
    EXPECT_EQ(titulo->width, 200);
    EXPECT_TRUE(titulo->font->bold());
    EXPECT_FALSE(titulo->autoSize);

    EXPECT_EQ(listagem.QRLabel4->left, -2);
    EXPECT_EQ(listagem.QRLabel5->left, 435);
    EXPECT_EQ(listagem.QRSysData1->left, 496);
    EXPECT_EQ(listagem.QRLabel6->left, 624);
    EXPECT_EQ(listagem.QRSysData2->left, 676);

    const PageModel modelo = listagem.Produce();
    ASSERT_EQ(modelo.pages.size(), 1u);
    EXPECT_EQ(modelo.pages[0].size, QSizeF(794, 1123));
    QStringList nomes;
    for (const PlacedItem *item : modelo.pages[0].FindAll("Campo_NOME"))
        nomes << item->text;
    EXPECT_EQ(nomes, QStringList({"Parafuso", "Porca"}));
    EXPECT_EQ(modelo.pages[0].Find("Campo_VALOR")->rect.left(), kMargem + 330);
}

// The first column that does not fit in portrait turns the page (once) and moves the four footer
// items 328 to the right; a column too wide even for landscape is left out, a narrower one after
// it still printed, and the page never turns back.
TEST_F(ListagemTest, OverflowTurnsToLandscapeOnceAndDropsWhatStillDoesNotFit)
{
    auto grade = Grade(
        {{"CODIGO", 300}, {"NOME", 300}, {"VALOR", 200}, {"EMISSAO", 2000}, {"EMISSAO", 100}});
    TF_Listagem listagem;
    listagem.CriaRelatorio(grade.get());

    EXPECT_EQ(listagem.page.orientation, PageOrientation::Landscape);
    EXPECT_EQ(Campos(*listagem.DetailBand1), QStringList({"CODIGO", "NOME", "VALOR", "EMISSAO"}));
    EXPECT_EQ(listagem.ColumnHeaderBand1->items().size(), 4u);
    EXPECT_EQ(Esquerda(*listagem.DetailBand1, "Campo_VALOR"), 630);
    EXPECT_EQ(Esquerda(*listagem.DetailBand1, "Campo_EMISSAO"), 840);
    EXPECT_EQ(listagem.DetailBand1->Find("Campo_EMISSAO")->width, 100);

    EXPECT_EQ(listagem.QRLabel4->left, -2) << "the maker's line stays";
    EXPECT_EQ(listagem.QRLabel5->left, 435 + 328);
    EXPECT_EQ(listagem.QRSysData1->left, 496 + 328);
    EXPECT_EQ(listagem.QRLabel6->left, 624 + 328);
    EXPECT_EQ(listagem.QRSysData2->left, 676 + 328);

    const PageModel modelo = listagem.Produce();
    ASSERT_EQ(modelo.pages.size(), 1u);
    EXPECT_EQ(modelo.pages[0].size, QSizeF(1123, 794));
    EXPECT_EQ(modelo.pages[0].Find("QRLabel6")->rect.left(), kMargem + 952);
    EXPECT_DOUBLE_EQ(modelo.pages[0].Find("QRSysData2")->rect.right(), kMargem + 1046);
}

// Which columns each kind of listing takes.
TEST_F(ListagemTest, HiddenColumnsByKindOfListing)
{
    auto grade = Grade({{"CODIGO", 60}, {"NOME", 150, false}, {"VALOR", 80}});
    struct Caso {
        const char *nome;
        std::optional<OrigemListagem> origem; // none: TF_Listagem
        QStringList campos;
    };
    const Caso casos[] = {
        {"TF_Listagem", std::nullopt, {"CODIGO", "VALOR"}},
        {"TF_Listagem5 grid", OrigemListagem::GradeDados, {"CODIGO", "NOME", "VALOR"}},
        {"TF_Listagem5 table view", OrigemListagem::VisaoTabela, {"CODIGO", "NOME", "VALOR"}},
        {"TF_Listagem5 banded view", OrigemListagem::VisaoBandas, {"CODIGO", "VALOR"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        if (caso.origem) {
            TF_Listagem5 listagem;
            listagem.CriaRelatorio(grade.get(), *caso.origem);
            EXPECT_EQ(Campos(*listagem.DetailBand1), caso.campos);
        } else {
            TF_Listagem listagem;
            listagem.CriaRelatorio(grade.get());
            EXPECT_EQ(Campos(*listagem.DetailBand1), caso.campos);
        }
    }
}

// TF_Listagem keeps the alignments the grid draws (the column's, else the field's); TF_Listagem5
// aligns by the field's type, texts and date-times to the right only in the views.
TEST_F(ListagemTest, AlignmentsByKindOfListing)
{
    auto grade = Grade({{"CODIGO", 60}, {"NOME", 150}, {"VALOR", 80}, {"EMISSAO", 120}});
    grade->Column(1).SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    const auto alinhamento = [](const ReportBand &band, const QString &nome) {
        return static_cast<const ReportTextItem *>(band.Find(nome))->alignment;
    };
    TF_Listagem listagem;
    listagem.CriaRelatorio(grade.get());
    const std::map<QString, Qt::Alignment> daGrade = {{"CODIGO", Qt::AlignRight},
                                                      {"NOME", Qt::AlignHCenter},
                                                      {"VALOR", Qt::AlignRight},
                                                      {"EMISSAO", Qt::AlignLeft}};
    for (const auto &[campo, esperado] : daGrade) {
        EXPECT_EQ(alinhamento(*listagem.ColumnHeaderBand1, "Titulo_" + campo), esperado)
            << campo.toStdString();
        EXPECT_EQ(alinhamento(*listagem.DetailBand1, "Campo_" + campo), esperado)
            << campo.toStdString();
    }

    struct Caso {
        const char *nome;
        OrigemListagem origem;
        std::map<QString, Qt::Alignment> alinhamentos;
    };
    const Caso casos[] = {
        {"grid",
         OrigemListagem::GradeDados,
         {{"CODIGO", Qt::AlignRight},
          {"NOME", Qt::AlignLeft},
          {"VALOR", Qt::AlignRight},
          {"EMISSAO", Qt::AlignLeft}}},
        {"table view",
         OrigemListagem::VisaoTabela,
         {{"CODIGO", Qt::AlignRight},
          {"NOME", Qt::AlignRight},
          {"VALOR", Qt::AlignRight},
          {"EMISSAO", Qt::AlignRight}}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TF_Listagem5 listagem5;
        listagem5.CriaRelatorio(grade.get(), caso.origem);
        for (const auto &[campo, esperado] : caso.alinhamentos) {
            EXPECT_EQ(alinhamento(*listagem5.ColumnHeaderBand1, "Titulo_" + campo), esperado)
                << campo.toStdString();
            EXPECT_EQ(alinhamento(*listagem5.DetailBand1, "Campo_" + campo), esperado)
                << campo.toStdString();
        }
    }
}

// A grid without a dataset gives a listing without columns.
TEST_F(ListagemTest, GridWithoutDatasetHasNoColumns)
{
    DataSource vazia;
    DBGrid grade;
    grade.SetDataSource(&vazia);
    grade.AddColumn("CODIGO", "Código", 60);
    TF_Listagem listagem;
    listagem.CriaRelatorio(&grade);
    EXPECT_TRUE(listagem.DetailBand1->items().empty());
    EXPECT_TRUE(listagem.ColumnHeaderBand1->items().empty());
    EXPECT_EQ(listagem.pipeline, nullptr);
    EXPECT_TRUE(listagem.Produce().pages.empty());

    DBGrid semFonte;
    semFonte.AddColumn("CODIGO", "Código", 60);
    TF_Listagem5 listagem5;
    listagem5.CriaRelatorio(&semFonte, OrigemListagem::VisaoTabela);
    EXPECT_TRUE(listagem5.DetailBand1->items().empty());
}

// The second base's listing: its header and footer measures, and its footer moved on landscape.
TEST_F(ListagemTest, SecondListingMeasures)
{
    TF_Listagem5 listagem;
    EXPECT_EQ(listagem.QRBand2->height, 66);
    EXPECT_EQ(listagem.QRImage1->height, 61);
    EXPECT_EQ(listagem.QRLabel1->top, 40);
    EXPECT_FALSE(listagem.QRShape2->visible);
    EXPECT_FALSE(listagem.ShapeRodape->visible);
    EXPECT_EQ(listagem.ColumnHeaderBand1->height, 20);
    EXPECT_EQ(listagem.DetailBand1->height, 17);
    EXPECT_EQ(listagem.QRLabel5->left, 393);
    EXPECT_EQ(listagem.QRSysData1->left, 451);
    EXPECT_EQ(listagem.QRLabel6->left, 624);
    for (ReportItem *item : {static_cast<ReportItem *>(listagem.QRLabel4),
                             static_cast<ReportItem *>(listagem.QRSysData2)})
        EXPECT_EQ(item->top, 4);

    auto grade = Grade({{"NOME", 800}});
    listagem.CriaRelatorio(grade.get());
    EXPECT_EQ(listagem.page.orientation, PageOrientation::Landscape);
    EXPECT_EQ(listagem.QRLabel5->left, 393 + 328);
    EXPECT_EQ(listagem.QRLabel6->left, 624 + 328);
    EXPECT_EQ(Campos(*listagem.DetailBand1), QStringList({"NOME"}));
}

} // namespace
