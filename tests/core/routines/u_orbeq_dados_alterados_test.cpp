// Whether the current record holds a change, in each dataset state.
#include "core/routines/u_orbeq.h"

#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

using vex::platform::Dataset;
using vex::platform::Field;
using vex::platform::Query;
using vex::platform::Variant;
using vex::test::SuiteDatabase;

namespace {

class DadosAlteradosTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SuiteDatabase::Get().Admin().Exec(R"(
            CREATE TABLE IF NOT EXISTS public.dados_alterados_teste (
                id numeric(10) PRIMARY KEY, nome varchar2(50), quantidade numeric(10, 2),
                anexo bytea, observacao text);
            GRANT SELECT ON public.dados_alterados_teste TO orbeq_user;
            DELETE FROM public.dados_alterados_teste;
            INSERT INTO public.dados_alterados_teste
                VALUES (1, 'Parafuso', 10, '\x0102', 'primeira linha');
        )");
    }

    void SetUp() override
    {
        query.SetDatabaseName("Data_Base");
        query.SQL.SetText("SELECT id, nome, quantidade, anexo, observacao "
                          "FROM public.dados_alterados_teste WHERE id = :id");
        query.ParamByName("id").SetAsInteger(1);
        query.SetCachedUpdates(true);
    }

    vex::test::SessaoDaBiblioteca sessao{"ROTINAS_DADOS"};
    Query query;
};

TEST_F(DadosAlteradosTest, NoDatasetClosedOrEmptyHoldsNoChange)
{
    EXPECT_FALSE(DadosAlterados(nullptr));
    EXPECT_FALSE(DadosAlterados(&query));
    query.ParamByName("id").SetAsInteger(999);
    query.Open();
    EXPECT_FALSE(DadosAlterados(&query));
}

// In edit, a field counts when its text differs from the text it had; writing a value back to
// what it was is no change.
TEST_F(DadosAlteradosTest, InEditAFieldCountsWhenItsTextDiffers)
{
    query.Open();
    EXPECT_FALSE(DadosAlterados(&query));
    query.Edit();
    EXPECT_FALSE(DadosAlterados(&query));
    query.FieldByName("NOME")->SetAsString("Porca");
    EXPECT_TRUE(DadosAlterados(&query));
    query.FieldByName("NOME")->SetAsString("Parafuso");
    EXPECT_FALSE(DadosAlterados(&query));
    query.FieldByName("QUANTIDADE")->Clear();
    EXPECT_TRUE(DadosAlterados(&query));
}

// A blob field counts as soon as it is written, even with the same content; an ordinary field
// written with the same value does not.
TEST_F(DadosAlteradosTest, BlobFieldsCountWhenWritten)
{
    query.Open();
    query.Edit();
    query.FieldByName("NOME")->SetAsString("Parafuso");
    query.FieldByName("OBSERVACAO")->SetAsString("primeira linha");
    EXPECT_FALSE(DadosAlterados(&query));
    Field *anexo = query.FieldByName("ANEXO");
    ASSERT_TRUE(anexo->IsBlob());
    anexo->SetValue(anexo->Value());
    EXPECT_TRUE(DadosAlterados(&query));
    query.Cancel();
    EXPECT_FALSE(DadosAlterados(&query));
}

// A new record counts as changed as soon as any field has a value, defaults included.
TEST_F(DadosAlteradosTest, InInsertAnyValueCountsDefaultsIncluded)
{
    query.Open();
    query.Insert();
    EXPECT_FALSE(DadosAlterados(&query));
    query.Cancel();

    query.AfterInsert = [](Dataset &dataset) {
        dataset.FieldByName("QUANTIDADE")->SetAsInteger(1);
    };
    query.Insert();
    EXPECT_TRUE(DadosAlterados(&query));
}

// Once posted, the record is back in browse and holds nothing to save.
TEST_F(DadosAlteradosTest, APostedRecordHoldsNoChange)
{
    query.Open();
    query.Edit();
    query.FieldByName("NOME")->SetAsString("Porca");
    query.Post();
    EXPECT_FALSE(DadosAlterados(&query));
}

} // namespace
