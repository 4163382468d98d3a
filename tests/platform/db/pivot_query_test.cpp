// A query whose rows carry one group of columns per slot, read narrow by a second statement and
// spread on the client: columns, values, keys matched whatever their type, absent slots, rows of
// no slot, and the parameters of both statements.
#include "tests/platform/db/db_fixture.h"

#include "platform/db/pivot_query.h"

using namespace vex::platform;
using vex::test::DbTest;

namespace {

// Exposes what a derived query sees once the slots are read.
class PivotProbe : public PivotQuery {
public:
    using PivotQuery::SlotRead;
    using PivotQuery::SlotRows;
    int lidas = 0;

protected:
    void SlotsRead() override { ++lidas; }
};

class PivotQueryTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db->Exec(R"(CREATE TABLE dbt.item (codigo numeric(10) PRIMARY KEY, nome varchar2(20));
            CREATE TABLE dbt.oferta (codigo numeric(12,2), slot integer, preco numeric(9,2),
                                     marca text);
            INSERT INTO dbt.item VALUES (1, 'UM'), (2, 'DOIS'), (3, 'TRES');
            INSERT INTO dbt.oferta VALUES (1.00, 1, 10.50, 'A'), (1, 2, 11.00, NULL),
                (2, 2, 20.00, 'B'), (2, 9, 99.00, 'FORA'), (2, NULL, 98.00, 'SEM'),
                (4, 1, 40.00, 'SEM ITEM'))");
        q.SetDatabase(db.get());
        q.SQL.SetText("SELECT codigo, nome FROM dbt.item WHERE codigo <= :ate ORDER BY codigo");
        q.SlotSQL.SetText(
            "SELECT codigo, slot, preco, marca FROM dbt.oferta WHERE preco >= :minimo");
        q.SlotKeyFields = "CODIGO";
        q.SlotField = "SLOT";
    }
    void TearDown() override
    {
        q.Close();
        DbTest::TearDown();
    }
    PivotProbe q;
};

std::string Texto(const Dataset &d, int row, const char *campo)
{
    const Variant v = d.ValueAt(row, d.FieldByName(campo));
    return v.IsNull() ? "null" : v.AsString().toStdString();
}

} // namespace

// Each key row gets its slots' values in the columns NAME_n after the statement's own, slot by
// slot; a key written 1.00 on one side and 1 on the other matches; absent slots read null.
TEST_F(PivotQueryTest, SlotValuesGoToTheirKeysColumns)
{
    q.SetSlotCount(2);
    q.ParamByName("ate").SetValue(Variant(3));
    q.ParamByName("minimo").SetValue(Variant(0));
    q.Open();
    EXPECT_EQ(q.FieldNames(),
              QStringList({"CODIGO", "NOME", "PRECO_1", "MARCA_1", "PRECO_2", "MARCA_2"}));
    EXPECT_EQ(q.FieldByName("PRECO_1")->DataType(), FieldType::FMTBcd);
    EXPECT_EQ(q.FieldByName("PRECO_1")->Scale(), 2);
    EXPECT_EQ(q.FieldByName("MARCA_2")->DataType(), FieldType::String);
    ASSERT_EQ(q.RecordCount(), 3);
    struct Esperado {
        const char *campo;
        const char *valores[3]; // rows UM, DOIS, TRES
    };
    const Esperado esperados[] = {
        {"PRECO_1", {"10,5", "null", "null"}},
        {"MARCA_1", {"A", "null", "null"}},
        {"PRECO_2", {"11", "20", "null"}},
        {"MARCA_2", {"null", "B", "null"}},
    };
    for (const Esperado &e : esperados)
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Texto(q, row, e.campo), e.valores[row]) << e.campo << " row " << row;
    EXPECT_EQ(q.lidas, 1);
}

// The derived query learns how many slot rows each key had (those of no slot or beyond the
// slots included) and which slots it read.
TEST_F(PivotQueryTest, RowsOfNoSlotCountButAreNotSpread)
{
    q.SetSlotCount(2);
    q.ParamByName("ate").SetValue(Variant(3));
    q.ParamByName("minimo").SetValue(Variant(0));
    q.Open();
    const int contagens[] = {2, 3, 0};
    const bool lidas[3][2] = {{true, true}, {false, true}, {false, false}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(q.SlotRows(row), contagens[row]) << row;
        for (int n = 1; n <= 2; ++n)
            EXPECT_EQ(q.SlotRead(row, n), lidas[row][n - 1]) << row << " slot " << n;
    }
    EXPECT_EQ(Texto(q, 1, "PRECO_2"), "20");
}

// The parameters are both statements'; without slots, only the first's, and the dataset has
// only its columns. The slot statement follows its parameter like the first.
TEST_F(PivotQueryTest, ParametersOfBothStatements)
{
    q.SetSlotCount(0);
    EXPECT_EQ(q.ParamCount(), 1);
    EXPECT_THROW(q.ParamByName("minimo"), DatasetError);
    q.ParamByName("ate").SetValue(Variant(2));
    q.Open();
    EXPECT_EQ(q.FieldNames(), QStringList({"CODIGO", "NOME"}));
    EXPECT_EQ(q.lidas, 0);

    q.SetSlotCount(1);
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.ParamCount(), 2);
    EXPECT_EQ(q.ParamByName("ate").Value(), Variant(2)); // kept across the change
    q.ParamByName("minimo").SetValue(Variant(11));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(Texto(q, 0, "PRECO_1"), "null"); // 10.50 is below the minimum
    EXPECT_EQ(q.FieldNames().size(), 4);
}

// A key the slot statement does not read is a mistake of the statements, said at once.
TEST_F(PivotQueryTest, AKeyBothStatementsMustRead)
{
    q.SetSlotCount(1);
    q.SlotKeyFields = "NOME";
    q.ParamByName("ate").SetValue(Variant(3));
    q.ParamByName("minimo").SetValue(Variant(0));
    EXPECT_THROW(q.Open(), DatasetError);
    EXPECT_FALSE(q.Active());
}
