// Sequences and what the session knows: the server clock, the user, the company and its logo.
#include "core/routines/u_orbeq.h"

#include "platform/db/errors.h"
#include "tests/core/routines/sessao_teste.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

using vex::platform::DatabaseError;
using vex::platform::DateTime;
using vex::platform::Variant;
using vex::test::SuiteDatabase;

namespace {

std::string Png(int largura, int altura);

class SessaoTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SuiteDatabase::Get().Admin().Exec(
            "DELETE FROM orbeq_fis.empresa WHERE codigo_empresa IN (41, 51, 52, 53);"
            "INSERT INTO orbeq_fis.empresa (codigo_empresa, razao_social, logotipo) VALUES "
            "(41, 'Comércio de Peças Ltda', NULL),"
            "(51, 'Com logo', decode('" +
            Png(4, 3) +
            "', 'base64')),"
            "(52, 'Sem logo', NULL),"
            "(53, 'Logo ilegível', decode('6e616f2065206920696d6167656d', 'hex'))");
    }

    void SetEmpresa(int codigo)
    {
        sessao.Conexao().Exec("CALL pkg_orbeq.set_empresa(" + std::to_string(codigo) + ")");
    }

    vex::test::SessaoDaBiblioteca sessao{"ROTINAS_SESSAO"};
};

std::string Png(int largura, int altura)
{
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes.toBase64().toStdString();
}

// Blanks around the name are dropped and each call draws the next number of that sequence.
TEST_F(SessaoTest, ProximoSequencialDrawsTheNextNumberOfTheNamedSequence)
{
    auto &admin = SuiteDatabase::Get().Admin();
    const double atual = std::stod(admin.Value("SELECT nextval('orbeq.sq_notificacao')"));
    EXPECT_EQ(ProximoSequencial("  ORBEQ.SQ_NOTIFICACAO  "), atual + 1);
    EXPECT_EQ(ProximoSequencial("orbeq.sq_notificacao"), atual + 2);
}

// Every failure reads as "Sequence … não existe!", and the server's own error stays with it as
// the technical detail.
TEST_F(SessaoTest, ProximoSequencialTurnsEveryFailureIntoTheMissingSequenceMessage)
{
    struct {
        const char *rotulo;
        const char *nome;
        const char *mensagem;
    } casos[] = {
        {"unknown sequence", " ORBEQ.SQ_NAO_EXISTE ", "Sequence ORBEQ.SQ_NAO_EXISTE não existe!"},
        {"a table is no sequence", "ORBEQ.CONFIG_ORBEQ", "Sequence ORBEQ.CONFIG_ORBEQ não existe!"},
        {"empty", "  ", "Sequence  não existe!"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        try {
            ProximoSequencial(QString::fromUtf8(caso.nome));
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError &erro) {
            EXPECT_EQ(erro.Message(), QString::fromUtf8(caso.mensagem));
            EXPECT_FALSE(erro.Detail().isEmpty());
            EXPECT_NE(erro.Detail(), erro.Message());
        }
    }
}

// The name is only ever a name: text that would draw from a second sequence if it were pasted
// into the statement is refused as a missing sequence, and neither sequence moves.
TEST_F(SessaoTest, ProximoSequencialNameIsNeverPartOfTheStatement)
{
    auto &admin = SuiteDatabase::Get().Admin();
    admin.Exec("DROP SEQUENCE IF EXISTS public.sq_nome_a, public.sq_nome_b;"
               "CREATE SEQUENCE public.sq_nome_a; CREATE SEQUENCE public.sq_nome_b;"
               "GRANT USAGE, SELECT, UPDATE ON SEQUENCE public.sq_nome_a, public.sq_nome_b "
               "TO orbeq_user");
    const QString nome = "public.sq_nome_a'), nextval('public.sq_nome_b";
    try {
        ProximoSequencial(nome);
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError &erro) {
        EXPECT_EQ(erro.Message(), "Sequence " + nome + " não existe!");
    }
    EXPECT_EQ(admin.Value("SELECT count(*) FROM pg_sequences WHERE schemaname = 'public' AND "
                          "sequencename IN ('sq_nome_a', 'sq_nome_b') AND last_value IS NULL"),
              "2");
    // Both sequences work as names of their own.
    EXPECT_EQ(ProximoSequencial("public.sq_nome_b"), 1);
}

// A sequence the role may not use is reported the same way.
TEST_F(SessaoTest, ProximoSequencialWithoutPrivilegeIsAMissingSequence)
{
    auto &admin = SuiteDatabase::Get().Admin();
    admin.Exec("CREATE SEQUENCE IF NOT EXISTS public.sq_sem_direito");
    admin.Exec("REVOKE ALL ON SEQUENCE public.sq_sem_direito FROM PUBLIC, orbeq_user");
    try {
        ProximoSequencial("public.sq_sem_direito");
        FAIL() << "no error";
    } catch (const DatabaseError &erro) {
        EXPECT_EQ(erro.Message(), "Sequence public.sq_sem_direito não existe!");
        EXPECT_TRUE(erro.Detail().contains("permission denied")) << erro.Detail().toStdString();
    }
}

// The server's clock, to the second, as the database reports it.
TEST_F(SessaoTest, DataServidorIsTheServersDateAndTime)
{
    auto &admin = SuiteDatabase::Get().Admin();
    const DateTime antes = DateTime::FromServerText(
        QString::fromStdString(admin.Value("SELECT CAST(sysdate() AS text)")));
    const DateTime servidor = DataServidor();
    const DateTime depois = DateTime::FromServerText(
        QString::fromStdString(admin.Value("SELECT CAST(sysdate() AS text)")));
    EXPECT_GE(servidor, antes);
    EXPECT_LE(servidor, depois);
}

// The login user, not the application role that the session switched on.
TEST_F(SessaoTest, UsuarioAtualIsTheLoginUser)
{
    EXPECT_EQ(UsuarioAtual(), "ROTINAS_SESSAO");
}

TEST_F(SessaoTest, EmpresaAtualIsTheSessionsCompanyAsAnInteger)
{
    EXPECT_EQ(EmpresaAtual(), Variant(0));
    SetEmpresa(7);
    const Variant empresa = EmpresaAtual();
    EXPECT_EQ(empresa.GetType(), Variant::Type::Integer);
    EXPECT_EQ(empresa, Variant(7));
}

TEST_F(SessaoTest, NomeEmpresaInUpperCaseOrAllCompanies)
{
    struct {
        double codigo;
        const char *nome;
    } casos[] = {{0, "<Todas>"}, {-1, "<Todas>"}, {41, "COMÉRCIO DE PEÇAS LTDA"}, {999, ""}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        EXPECT_EQ(NomeEmpresa(caso.codigo), QString::fromUtf8(caso.nome));
    }
}

// The logo of the session's company; no company, no logo or an unreadable one give nothing.
TEST_F(SessaoTest, LogotipoEmpresaReadsTheCurrentCompanysImage)
{
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
    SetEmpresa(51);
    auto logo = LogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(4, 3));
    EXPECT_EQ(logo->pixelColor(0, 0), QColor(Qt::red));
    SetEmpresa(52);
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
    SetEmpresa(53);
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
    SetEmpresa(54);
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
}

// Errors are swallowed: a session that cannot read the table still gives "no logo".
TEST_F(SessaoTest, LogotipoEmpresaSwallowsErrors)
{
    SetEmpresa(51);
    ASSERT_NE(LogotipoEmpresa(), nullptr);
    sessao.Conexao().Exec("RESET ROLE");
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
}

} // namespace
