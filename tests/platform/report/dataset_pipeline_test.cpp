// A report over a query: rows in the query's order, typed values, the fields' own display texts,
// and group breaks on a database column.
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/dataset_pipeline.h"
#include "platform/report/report.h"
#include "tests/support/suite_database.h"

#include <gtest/gtest.h>

using namespace vex::platform;

namespace {

class DatasetPipelineTest : public testing::Test {
protected:
    DatasetPipelineTest()
    {
        database.Adopt(vex::test::SuiteDatabase::Get().Admin().get());
        query.SetDatabase(&database);
        query.SQL.SetText(R"(
SELECT CODIGO, GRUPO, VALOR, EMISSAO
  FROM (VALUES (1, 'A', CAST(10.50 AS numeric), DATE '2024-01-02'),
               (2, 'A', CAST(0.25 AS numeric), DATE '2024-01-03'),
               (3, 'B', CAST(NULL AS numeric), DATE '2024-02-01')) AS T(CODIGO, GRUPO, VALOR, EMISSAO)
 ORDER BY CODIGO
)");
    }

    Database database;
    Query query;
};

// The pipeline walks every row once, reads typed values and stops on the last row.
TEST_F(DatasetPipelineTest, WalksTheRowsWithTypedValues)
{
    query.Open();
    DatasetPipeline pipeline(&query);
    ASSERT_TRUE(pipeline.First());
    EXPECT_EQ(pipeline.Value("codigo").AsInteger(), 1);
    EXPECT_EQ(pipeline.Value("VALOR").GetType(), Variant::Type::Decimal);
    EXPECT_EQ(pipeline.Value("VALOR").AsDecimal(), Decimal::Parse("10.50"));
    EXPECT_EQ(pipeline.TypeOf("VALOR"), FieldType::FMTBcd);
    EXPECT_TRUE(pipeline.HasField("Emissao"));
    EXPECT_FALSE(pipeline.HasField("NADA"));
    EXPECT_TRUE(pipeline.Value("NADA").IsNull());

    ASSERT_TRUE(pipeline.Next());
    ASSERT_TRUE(pipeline.Next());
    EXPECT_EQ(pipeline.Value("CODIGO").AsInteger(), 3);
    EXPECT_FALSE(pipeline.Next());
    EXPECT_EQ(pipeline.Value("CODIGO").AsInteger(), 3) << "stays on the last row";
    ASSERT_TRUE(pipeline.Prior());
    EXPECT_EQ(pipeline.Value("CODIGO").AsInteger(), 2);
}

// A closed dataset, or a data source without one, gives a report without rows.
TEST_F(DatasetPipelineTest, ClosedOrMissingDatasetHasNoRows)
{
    DatasetPipeline closed(&query);
    EXPECT_FALSE(closed.First());
    EXPECT_TRUE(closed.IsEmpty());
    DataSource source;
    DatasetPipeline noDataset(&source);
    EXPECT_FALSE(noDataset.First());
    EXPECT_TRUE(noDataset.Value("CODIGO").IsNull());

    source.SetDataSet(&query);
    query.Open();
    EXPECT_TRUE(noDataset.First()) << "follows the data source's dataset";
}

// Printed through a data source: the field's display format applies where the item sets none,
// and groups break on the column.
TEST_F(DatasetPipelineTest, ReportPrintsTheFieldsDisplayTextAndBreaksGroups)
{
    query.Open();
    query.FieldByName("VALOR")->SetDisplayFormat("#,0.00");
    DataSource source;
    source.SetDataSet(&query);
    DatasetPipeline pipeline(&source);

    Report report;
    report.pipeline = &pipeline;
    ReportGroup *group = report.AddGroup("Grupo", "GRUPO");
    group->header().height = 20;
    group->header().Add(std::make_unique<ReportDataText>("T_Grupo", "GRUPO"));
    ReportBand *detail = report.AddBand(BandKind::Detail, "Detail", 20);
    detail->Add(std::make_unique<ReportDataText>("T_Valor", "VALOR"));
    detail->Add(std::make_unique<ReportDataText>("T_Emissao", "EMISSAO"));

    const PageModel model = report.Produce();
    ASSERT_EQ(model.pages.size(), 1u);
    QStringList texts;
    for (const PlacedItem &item : model.pages[0].items)
        texts << item.text;
    EXPECT_EQ(texts, QStringList({"A", "10,50", "02/01/2024", "0,25", "03/01/2024", "B", "",
                                  "01/02/2024"}));
}

} // namespace
