// Lookups by key, the configuration row, and the two flag lookups.
#include "core/routines/u_orbeq.h"

#include "platform/db/errors.h"
#include "tests/core/routines/sessao_teste.h"

#include <gtest/gtest.h>

using vex::platform::FieldType;
using vex::platform::ParamType;
using vex::platform::Variant;
using vex::test::SuiteDatabase;

namespace {

class BuscaTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto &admin = SuiteDatabase::Get().Admin();
        admin.Exec(R"(
            CREATE TABLE IF NOT EXISTS public.busca_teste (
                codigo numeric(10), nome varchar2(100), grupo numeric(5), obs varchar2(100));
            GRANT SELECT, INSERT, DELETE ON public.busca_teste TO orbeq_user;
            DELETE FROM public.busca_teste;
            INSERT INTO public.busca_teste VALUES
                (1, 'Parafuso', 10, 'aço'), (2, 'Porca', 10, NULL), (3, 'Arruela', 20, 'a'),
                (3, 'Arruela dupla', 20, 'b'), (NULL, 'Sem código', 30, NULL);
        )");
    }

    vex::test::SessaoDaBiblioteca sessao{"ROTINAS_BUSCA"};
};

// The key is compared as text with the key column, so a number or its text finds the same row;
// a key that matches nothing, or Null, answers Null.
TEST_F(BuscaTest, BuscaValorFindsTheFirstColumnOfTheRowWithTheKey)
{
    struct {
        const char *rotulo;
        Variant chave;
        Variant esperado;
    } casos[] = {
        {"number", Variant(1), Variant("Parafuso")},
        {"text", Variant("2"), Variant("Porca")},
        {"decimal", Variant(2.0), Variant("Porca")},
        {"unknown key", Variant(999), Variant()},
        {"Null key never matches a null column", Variant(), Variant()},
        {"empty text is Null", Variant(""), Variant()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        EXPECT_EQ(BuscaValor("public.busca_teste", "NOME", "CODIGO", "", caso.chave),
                  caso.esperado);
    }
}

// Several rows share the key: the first row returned wins.
TEST_F(BuscaTest, BuscaValorWithSeveralRowsAnswersTheFirst)
{
    EXPECT_EQ(BuscaValor("public.busca_teste", "NOME", "CODIGO", "", 3), Variant("Arruela"));
}

// The condition narrows the rows of the key; it sits in parentheses, so an OR inside it cannot
// widen the search beyond the key.
TEST_F(BuscaTest, BuscaValorConditionNarrowsTheKeyAndCannotWidenIt)
{
    EXPECT_EQ(BuscaValor("public.busca_teste", "NOME", "GRUPO", "CODIGO > 1", 10),
              Variant("Porca"));
    EXPECT_EQ(BuscaValor("public.busca_teste", "NOME", "GRUPO", "OBS = 'b'", 20),
              Variant("Arruela dupla"));
    EXPECT_EQ(BuscaValor("public.busca_teste", "NOME", "CODIGO", "1 = 1 OR 1 = 1", 999), Variant());
}

// A table, column or key name that is not a plain name is refused before anything runs.
TEST_F(BuscaTest, LookupsRefuseNamesThatAreNotPlainNames)
{
    EXPECT_THROW(
        BuscaValor("public.busca_teste; DELETE FROM public.busca_teste", "NOME", "CODIGO", "", 1),
        vex::platform::Exception);
    EXPECT_THROW(BuscaValor("public.busca_teste", "NOME FROM pg_authid --", "CODIGO", "", 1),
                 vex::platform::Exception);
    EXPECT_THROW(BuscaValores("public.busca_teste", "NOME", "CODIGO = CODIGO OR CODIGO", "", 1),
                 vex::platform::Exception);
    EXPECT_EQ(SuiteDatabase::Get().Admin().Value("SELECT count(*) FROM public.busca_teste"), "5");
}

// Several columns come back as parameters in column order, named after the columns, as text;
// a Null column gives an empty text.
TEST_F(BuscaTest, BuscaValoresReturnsEveryColumnOfTheRowAsText)
{
    auto valores = BuscaValores("public.busca_teste", "NOME, OBS, GRUPO", "CODIGO", "", 2);
    ASSERT_NE(valores, nullptr);
    ASSERT_EQ(valores->Count(), 3);
    EXPECT_EQ((*valores)[0].Name(), "NOME");
    EXPECT_EQ((*valores)[0].AsString(), "Porca");
    EXPECT_EQ((*valores)[1].Name(), "OBS");
    EXPECT_EQ((*valores)[1].AsString(), "");
    EXPECT_EQ((*valores)[2].Name(), "GRUPO");
    EXPECT_EQ((*valores)[2].AsString(), "10");
    EXPECT_EQ((*valores)[2].DataType(), FieldType::FMTBcd);
    for (int i = 0; i < valores->Count(); ++i)
        EXPECT_EQ((*valores)[i].GetParamType(), ParamType::InputOutput);
}

// The key keeps its own type: a text key against a text column, a number against a number.
TEST_F(BuscaTest, BuscaValoresBindsTheKeyWithItsOwnType)
{
    auto porNome = BuscaValores("public.busca_teste", "CODIGO", "NOME", "", Variant("Porca"));
    ASSERT_NE(porNome, nullptr);
    EXPECT_EQ((*porNome)[0].AsString(), "2");
    auto comCondicao = BuscaValores("public.busca_teste", "NOME", "CODIGO", "OBS = 'b'", 3);
    ASSERT_NE(comCondicao, nullptr);
    EXPECT_EQ((*comCondicao)[0].AsString(), "Arruela dupla");
}

TEST_F(BuscaTest, BuscaValoresAnswersNothingWithoutARow)
{
    EXPECT_EQ(BuscaValores("public.busca_teste", "NOME, OBS", "CODIGO", "", 999), nullptr);
    EXPECT_EQ(BuscaValores("public.busca_teste", "NOME", "CODIGO", "GRUPO = 99", 1), nullptr);
}

// The configuration row is read by column name; without the row every setting reads Null.
TEST_F(BuscaTest, ValorConfigReadsAColumnOfTheConfigurationRow)
{
    auto &admin = SuiteDatabase::Get().Admin();
    admin.Exec("DELETE FROM orbeq.config_orbeq");
    EXPECT_EQ(ValorConfig("codigo_pais_empresa"), Variant());
    admin.Exec("INSERT INTO orbeq.config_orbeq (codigo_pais_empresa, mascara_cnpj) "
               "VALUES (5860, '99.999.999/9999-99')");
    EXPECT_EQ(ValorConfig("codigo_pais_empresa"), Variant(5860));
    EXPECT_EQ(ValorConfig("MASCARA_CNPJ"), Variant("99.999.999/9999-99"));
    EXPECT_EQ(ValorConfig("ativa_log_auditoria"), Variant());
    admin.Exec("DELETE FROM orbeq.config_orbeq");
}

TEST_F(BuscaTest, ValorConfigRefusesAnythingButAColumnName)
{
    EXPECT_THROW(ValorConfig("mascara_cnpj FROM orbeq.config_orbeq UNION SELECT passwd"),
                 vex::platform::Exception);
    EXPECT_THROW(ValorConfig(""), vex::platform::Exception);
}

// A missing export layout or entity reads as inactive.
TEST_F(BuscaTest, LayoutAndEntityFlagsReadZeroWhenMissing)
{
    auto &admin = SuiteDatabase::Get().Admin();
    admin.Exec("DELETE FROM orbeq_ven.layout_exp WHERE id_layout_exp IN (5, 6);"
               "INSERT INTO orbeq_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES "
               "(5, 'Ativo', 1), (6, 'Inativo', 0);"
               "DELETE FROM orbeq_ven.entidade WHERE id_entidade IN (11, 12);"
               "INSERT INTO orbeq_ven.entidade (id_entidade, nome, ativa) VALUES "
               "(11, 'Ativa', 1), (12, 'Inativa', 0);");
    EXPECT_EQ(LayoutExportacaoAtivo(5), 1.0);
    EXPECT_EQ(LayoutExportacaoAtivo(6), 0.0);
    EXPECT_EQ(LayoutExportacaoAtivo(7), 0.0);
    EXPECT_EQ(EntidadeAtiva(11), 1);
    EXPECT_EQ(EntidadeAtiva(12), 0);
    EXPECT_EQ(EntidadeAtiva(13), 0);
}

} // namespace
