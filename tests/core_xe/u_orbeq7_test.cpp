// The second generation's routines on the library's own connection: lookups whose key keeps its
// type and whose answer is text, the configuration row, sequences, the clock, user and company,
// the IN-list table, the change check and the company's logo.
#include "core_xe/routines/u_orbeq7.h"

#include "core_xe/shell/biblioteca_xe.h"
#include "core_xe/shell/tglobal_library.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "tests/core_xe/conexao_xe_teste.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

using vex::platform::DateTime;
using vex::platform::Decimal;
using vex::platform::FieldType;
using vex::platform::ParamType;
using vex::platform::Query;
using vex::platform::Variant;
using vex::test::SuiteDatabase;
using vex::test::ValorXE;

namespace {

std::string PngBase64()
{
    QImage imagem(4, 3, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes.toBase64().toStdString();
}

class U_ORBEQ7Test : public vex::test::BibliotecaXETest {
protected:
    static void SetUpTestSuite()
    {
        SuiteDatabase::Get().Admin().Exec(R"(
            CREATE TABLE IF NOT EXISTS public.busca_xe (
                codigo numeric(10), nome varchar2(100), valor numeric(12, 2),
                data oracle.date, obs varchar2(100), anexo bytea);
            GRANT SELECT ON public.busca_xe TO orbeq_user;
            DELETE FROM public.busca_xe;
            INSERT INTO public.busca_xe VALUES
                (1, 'Parafuso', 1234.5, '2026-03-10 08:30:00', 'aço', '\x0102'),
                (2, 'Porca', 0.25, NULL, NULL, NULL);
            DELETE FROM orbeq_mat.categoria_compra_direta WHERE id_categoria_compra_direta = 2;
            INSERT INTO orbeq_mat.categoria_compra_direta
                (id_categoria_compra_direta, codigo, descricao) VALUES (2, 'SRV', 'Serviços');
            DELETE FROM orbeq_fis.empresa WHERE codigo_empresa IN (71, 72, 73);
            INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES
                (71, 'Com logo', decode(')" +
                                          PngBase64() + R"(', 'base64')),
                (72, 'Sem logo', NULL),
                (73, 'Logo ilegível', decode('6e616f2065206920696d6167656d', 'hex'));
        )");
    }

    void SetUp() override
    {
        BibliotecaXETest::SetUp();
        Conecta("XE_ROTINAS");
    }
};

// The key keeps its own type, so a number or its text finds the row of a numeric key; the answer
// is the column as text in the process's formats, "" for Null, Null without a row.
TEST_F(U_ORBEQ7Test, BuscaValorAnswersText)
{
    const struct {
        const char *rotulo;
        QString campo;
        Variant chave;
        Variant esperado;
    } casos[] = {
        {"text column, numeric key", "NOME", Variant(1), Variant("Parafuso")},
        {"numeric column in the client's format", "VALOR", Variant(1), Variant("1234,5")},
        {"decimal key", "VALOR", Variant(Decimal::FromDouble(2)), Variant("0,25")},
        {"date column", "DATA", Variant(1), Variant("10/03/2026 08:30:00")},
        {"text key against a numeric column", "NOME", Variant("2"), Variant("Porca")},
        {"Null column", "OBS", Variant(2), Variant(QString())},
        {"no row", "NOME", Variant(999), Variant()},
        {"Null key", "NOME", Variant(), Variant()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        const Variant valor = BuscaValor("public.busca_xe", caso.campo, "CODIGO", "", caso.chave);
        EXPECT_EQ(valor.GetType(), caso.esperado.GetType());
        EXPECT_EQ(valor.AsString(), caso.esperado.AsString());
    }
    EXPECT_EQ(BuscaValor("public.busca_xe", "NOME", "CODIGO", "VALOR > 1", Variant(2)), Variant());
    EXPECT_EQ(BuscaValor("public.busca_xe", "NOME", "CODIGO", "VALOR < 1", Variant(2)),
              Variant("Porca"));
}

// One parameter per column, in column order, named and typed after it, holding text; the text key
// of the direct order list's category finds its numeric key.
TEST_F(U_ORBEQ7Test, BuscaValoresGivesTheRowsColumnsInOrder)
{
    auto categoria = BuscaValores("ORBEQ_MAT.CATEGORIA_COMPRA_DIRETA", "CODIGO, DESCRICAO",
                                  "ID_CATEGORIA_COMPRA_DIRETA", "", Variant("2"));
    ASSERT_NE(categoria, nullptr);
    ASSERT_EQ(categoria->Count(), 2);
    EXPECT_EQ((*categoria)[0].Name(), "CODIGO");
    EXPECT_EQ((*categoria)[0].AsString(), "SRV");
    EXPECT_EQ((*categoria)[1].AsString(), "Serviços");
    EXPECT_EQ((*categoria)[1].GetParamType(), ParamType::InputOutput);

    auto linha = BuscaValores("public.busca_xe", "OBS, VALOR, NOME", "CODIGO", "", Variant(2));
    ASSERT_NE(linha, nullptr);
    ASSERT_EQ(linha->Count(), 3);
    EXPECT_EQ((*linha)[0].Name(), "OBS");
    EXPECT_EQ((*linha)[0].AsString(), "");
    EXPECT_EQ((*linha)[1].Name(), "VALOR");
    EXPECT_EQ((*linha)[1].DataType(), FieldType::FMTBcd);
    EXPECT_EQ((*linha)[1].Value(), Variant("0,25"));
    EXPECT_EQ((*linha)[2].AsString(), "Porca");

    EXPECT_EQ(BuscaValores("public.busca_xe", "NOME", "CODIGO", "", Variant(999)), nullptr);
}

// Names pasted into a statement must be plain names; nothing reaches the server otherwise.
TEST_F(U_ORBEQ7Test, LookupsRefuseNamesThatAreNotPlain)
{
    const struct {
        const char *rotulo;
        QString tabela, campo, chave;
    } casos[] = {
        {"table with a statement", "public.busca_xe; DROP TABLE public.busca_xe", "NOME", "CODIGO"},
        {"column with a sub-select", "public.busca_xe", "(SELECT 1)", "CODIGO"},
        {"key with a comment", "public.busca_xe", "NOME", "CODIGO --"},
        {"key list", "public.busca_xe", "NOME", "CODIGO, NOME"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        EXPECT_THROW(BuscaValor(caso.tabela, caso.campo, caso.chave, "", Variant(1)),
                     vex::platform::Exception);
        EXPECT_THROW(BuscaValores(caso.tabela, caso.campo, caso.chave, "", Variant(1)),
                     vex::platform::Exception);
    }
    EXPECT_THROW(ValorConfig("ativa_log_auditoria FROM orbeq.config_orbeq; --"),
                 vex::platform::Exception);
    EXPECT_EQ(SuiteDatabase::Get().Admin().Value("SELECT count(*) FROM public.busca_xe"), "2");
}

// A column of the configuration row with its own type; Null when the table has no row.
TEST_F(U_ORBEQ7Test, ValorConfigReadsTheConfigurationRow)
{
    auto &admin = SuiteDatabase::Get().Admin();
    admin.Exec("CREATE TABLE IF NOT EXISTS public.config_xe_copia AS "
               "SELECT * FROM orbeq.config_orbeq WITH NO DATA;"
               "DELETE FROM public.config_xe_copia;"
               "INSERT INTO public.config_xe_copia SELECT * FROM orbeq.config_orbeq;"
               "DELETE FROM orbeq.config_orbeq;"
               "INSERT INTO orbeq.config_orbeq (ativa_log_auditoria, mascara_cnpj) "
               "VALUES (0, '99.999.999/9999-99')");
    EXPECT_EQ(ValorConfig("ativa_log_auditoria"), Variant(0));
    EXPECT_EQ(ValorConfig("ativa_log_auditoria").GetType(), Variant::Type::Decimal);
    EXPECT_EQ(ValorConfig("MASCARA_CNPJ"), Variant("99.999.999/9999-99"));
    EXPECT_TRUE(ValorConfig("codigo_pais_empresa").IsNull());
    admin.Exec("DELETE FROM orbeq.config_orbeq");
    EXPECT_TRUE(ValorConfig("ativa_log_auditoria").IsNull());
    admin.Exec("INSERT INTO orbeq.config_orbeq SELECT * FROM public.config_xe_copia");
}

// The sequence's name is trimmed in the statement and in the message; a missing one raises the
// message with the server's error as detail.
TEST_F(U_ORBEQ7Test, ProximoSequencialDrawsOrNamesTheMissingSequence)
{
    const double primeiro = ProximoSequencial("  ORBEQ.SQ_NOTIFICACAO  ");
    EXPECT_EQ(ProximoSequencial("ORBEQ.SQ_NOTIFICACAO"), primeiro + 1);
    for (const QString &nome : {QStringLiteral("  ORBEQ.SQ_NAO_EXISTE "),
                               QStringLiteral("orbeq.sq_notificacao'); DROP TABLE x; --")}) {
        try {
            ProximoSequencial(nome);
            FAIL() << "drew a value";
        } catch (const vex::platform::DatabaseError &erro) {
            EXPECT_EQ(erro.Message(), "Sequence " + nome.trimmed() + " não existe!");
            EXPECT_FALSE(erro.Detail().isEmpty());
        }
    }
    EXPECT_THROW(ProximoSequencial("   "), vex::platform::DatabaseError);
}

// The server's clock, the login user (not the role) and the company of the connection.
TEST_F(U_ORBEQ7Test, ClockUserAndCompanyOfTheConnection)
{
    const double servidor =
        std::stod(SuiteDatabase::Get().Admin().Value("SELECT extract(epoch FROM localtimestamp)")) /
            86400.0 +
        25569.0;
    EXPECT_NEAR(DataServidor().Value(), servidor, 10.0 / 86400);
    EXPECT_EQ(UsuarioAtual(), "XE_ROTINAS");
    EXPECT_EQ(EmpresaAtual(), Variant(1));
    EXPECT_EQ(EmpresaAtual().GetType(), Variant::Type::Integer);
}

// Numbers of every kind go to NUMERO (64-bit integers and exact decimals included), dates to
// DATA, texts to CARACTER; anything else raises before the table is touched.
TEST_F(U_ORBEQ7Test, InsereClausulaInChoosesTheColumnByType)
{
    LimpaClausulaIn(20);
    const Variant valores[] = {Variant(7),
                               Variant(20260000001LL),
                               Variant(Decimal::FromDouble(2.5)),
                               Variant(0.75),
                               Variant(DateTime::EncodeDate(2026, 3, 10)),
                               Variant("d'agua")};
    for (const Variant &valor : valores)
        InsereClausulaIn(20, valor);
    EXPECT_EQ(ValorXE("SELECT string_agg(coalesce(CAST(numero AS text), '-') || '|' || "
                      "coalesce(to_char(data, 'DD/MM/YYYY'), '-') || '|' || "
                      "coalesce(caracter, '-'), ';' ORDER BY ctid) "
                      "FROM orbeq.clausula_in WHERE chave = 20"),
              "7|-|-;20260000001|-|-;2.5|-|-;0.75|-|-;-|10/03/2026|-;-|-|d'agua");
    for (const Variant &invalido : {Variant(), Variant(true), Variant::Blob("\x01")}) {
        try {
            InsereClausulaIn(20, invalido);
            FAIL() << "inserted";
        } catch (const vex::platform::Exception &erro) {
            EXPECT_EQ(erro.Message(), "Tipo de dado inválido!");
        }
    }
    EXPECT_EQ(ValorXE("SELECT count(*) FROM orbeq.clausula_in WHERE chave = 20"), "6");
    LimpaClausulaIn(20);
    EXPECT_EQ(ValorXE("SELECT count(*) FROM orbeq.clausula_in WHERE chave = 20"), "0");
}

// The change check on a query of the library's connection, in each state.
TEST_F(U_ORBEQ7Test, DadosAlteradosInEachState)
{
    Query query;
    query.SetDatabase(Global_Library->DBXConnection);
    query.SQL.SetText("SELECT codigo, nome, anexo FROM public.busca_xe WHERE codigo = 1");
    query.SetCachedUpdates(true);
    EXPECT_FALSE(DadosAlterados(nullptr));
    EXPECT_FALSE(DadosAlterados(&query));
    query.Open();
    EXPECT_FALSE(DadosAlterados(&query));
    query.Edit();
    EXPECT_FALSE(DadosAlterados(&query));
    query.FieldByName("NOME")->SetAsString("Porca");
    EXPECT_TRUE(DadosAlterados(&query));
    query.FieldByName("NOME")->SetAsString("Parafuso");
    EXPECT_FALSE(DadosAlterados(&query));
    query.FieldByName("ANEXO")->SetAsBlob(QByteArray("\x01\x02", 2));
    EXPECT_TRUE(DadosAlterados(&query));
    query.Cancel();
    query.Insert();
    EXPECT_FALSE(DadosAlterados(&query));
    query.FieldByName("CODIGO")->SetAsInteger(9);
    EXPECT_TRUE(DadosAlterados(&query));
    query.Cancel();
}

// The current company's logo; no row, a Null or an unreadable one give nil.
TEST_F(U_ORBEQ7Test, LogotipoEmpresaOfTheCurrentCompany)
{
    DefineEmpresa(71);
    auto logo = LogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(4, 3));
    EXPECT_EQ(logo->pixelColor(0, 0), QColor(Qt::red));
    for (double empresa : {72.0, 73.0, 74.0}) {
        SCOPED_TRACE(empresa);
        DefineEmpresa(empresa);
        EXPECT_EQ(LogotipoEmpresa(), nullptr);
    }
}

} // namespace
