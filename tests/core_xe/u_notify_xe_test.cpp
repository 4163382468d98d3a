// The second library's notification writer: the queue rows of each message with its attachments,
// the tags, the unit of a message and its files, and the size texts.
#include "core_xe/notify/u_notify_xe.h"

#include "core_xe/shell/tglobal_library.h"
#include "platform/db/database.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core_xe/conexao_xe_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::SuiteDatabase;

namespace {

std::shared_ptr<TAnexo> Anexo(const QString &pasta, const QString &nome, long long entidade,
                              const QByteArray &conteudo = "conteudo")
{
    auto anexo = std::make_shared<TAnexo>();
    anexo->nomeArquivo = nome;
    anexo->caminhoArquivo = QDir(pasta).filePath(nome);
    anexo->idEntidade = entidade;
    if (!conteudo.isNull()) {
        QFile arquivo(anexo->caminhoArquivo);
        arquivo.open(QIODevice::WriteOnly);
        arquivo.write(conteudo);
    }
    return anexo;
}

std::unique_ptr<TNotificacoes> Mensagem(const QString &chave, long long entidade,
                                        const TListaAnexos &anexos)
{
    auto mensagem = std::make_unique<TNotificacoes>();
    mensagem->chave = chave;
    mensagem->tabela = "ORBEQ_MAT.ORDEM_COMPRA";
    mensagem->remetente = "compras@empresa.com.br";
    mensagem->destinatario = "vendas@fornecedor.com.br";
    mensagem->assunto = "Ordem <NUMERO_ORDEM_COMPRA>";
    mensagem->mensagem = "Segue a ordem <numero_ordem_compra>. Anexos: <lista_anexo>.";
    mensagem->codigoEmpresa = 1;
    mensagem->idProcesso = 2;
    mensagem->ListaAnexos = anexos;
    mensagem->Entidade->idEntidade = entidade;
    mensagem->Entidade->adicionarTag("<NUMERO_ORDEM_COMPRA>", Variant(chave));
    mensagem->Entidade->adicionarTag("<LISTA_ANEXO>", Variant(""));
    return mensagem;
}

class NotifyXETest : public vex::test::BibliotecaXETest {
protected:
    void SetUp() override
    {
        BibliotecaXETest::SetUp();
        SuiteDatabase::Get().Admin().Exec(
            "DELETE FROM orbeq.notificacao_anexo; DELETE FROM orbeq.notificacao;");
        Conecta("XE_NOTIFY");
        form = CreateForm<TF_NotifyXE>();
    }
    void TearDown() override
    {
        form->Free();
        dialogs.Verify();
        BibliotecaXETest::TearDown();
    }

    static std::vector<std::vector<std::string>> Mensagens()
    {
        return SuiteDatabase::Get().Admin().Rows(
            "SELECT chave, assunto, mensagem, usuario_criacao, "
            "CAST(data_criacao = trunc(sysdate()) AS text), tipo, enviado, tabela, "
            "id_processo_notificacao, codigo_empresa, "
            "(SELECT string_agg(a.nome_arquivo || '=' || convert_from(a.anexo, 'UTF8'), ',' "
            "ORDER BY a.id_notificacao_anexo) FROM orbeq.notificacao_anexo a "
            "WHERE a.id_notificacao = n.id_notificacao) "
            "FROM orbeq.notificacao n ORDER BY id_notificacao");
    }

    QTemporaryDir pasta;
    ScriptedDialogs dialogs;
    TF_NotifyXE *form = nullptr;
};

// Entity 0's file goes to every message, entity N's only to N's; "<lista_anexo>" receives the
// names joined by "; "; the creation date has no time and the user is the login user.
TEST_F(NotifyXETest, QueuesEachMessageWithItsAttachments)
{
    const auto todos = Anexo(pasta.path(), "ordem.pdf", 0, "pdf");
    const auto de7 = Anexo(pasta.path(), "condicoes.xlsx", 7, "xlsx");
    const auto de8 = Anexo(pasta.path(), "outra.txt", 8, "txt");
    TListaNotificacoes lista;
    lista.push_back(Mensagem("101", 7, {todos, de7, de8}));
    lista.push_back(Mensagem("102", 9, {todos, de7, de8}));
    EXPECT_TRUE(form->notificar(lista));
    const auto linhas = Mensagens();
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0],
              (std::vector<std::string>{"101", "Ordem 101",
                                        "Segue a ordem 101. Anexos: ordem.pdf; condicoes.xlsx.",
                                        "XE_NOTIFY", "true", "E", "0", "ORBEQ_MAT.ORDEM_COMPRA",
                                        "2", "1", "ordem.pdf=pdf,condicoes.xlsx=xlsx"}));
    EXPECT_EQ(linhas[1][2], "Segue a ordem 102. Anexos: ordem.pdf.");
    EXPECT_EQ(linhas[1][10], "ordem.pdf=pdf");
    EXPECT_EQ(
        SuiteDatabase::Get().Admin().Value(
            "SELECT count(*) FROM orbeq.notificacao WHERE data_criacao <> trunc(data_criacao)"),
        "0");
}

// A file that cannot be read fails its whole message, which leaves no row; the next message is
// queued whole and the answer is false.
TEST_F(NotifyXETest, AFailedAttachmentRollsItsMessageBack)
{
    const auto bom = Anexo(pasta.path(), "ordem.pdf", 0, "pdf");
    const auto ausente = Anexo(pasta.path(), "sumiu.pdf", 5, QByteArray());
    TListaNotificacoes lista;
    lista.push_back(Mensagem("201", 5, {bom, ausente}));
    lista.push_back(Mensagem("202", 6, {bom, ausente}));
    // The system's reason is in the language of Qt's loaded catalogue.
    QFile arquivo(ausente->caminhoArquivo);
    arquivo.open(QIODevice::ReadOnly);
    dialogs.Expect(Message::Error, "Erro ao gerar Anexo Notificação. Erro: Não foi possível abrir o "
                                   "arquivo \"" +
                                       ausente->caminhoArquivo + "\". " + arquivo.errorString());
    EXPECT_FALSE(form->notificar(lista));
    const auto linhas = Mensagens();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0], "202");
    EXPECT_EQ(linhas[0][10], "ordem.pdf=pdf");
}

// An empty list answers false. Inside the caller's transaction the messages wait for its commit.
TEST_F(NotifyXETest, EmptyListAndTheCallersTransaction)
{
    EXPECT_FALSE(form->notificar({}));
    Database &conexao = *Global_Library->DBXConnection;
    conexao.StartTransaction();
    TListaNotificacoes lista;
    lista.push_back(Mensagem("301", 1, {}));
    EXPECT_TRUE(form->notificar(lista));
    EXPECT_TRUE(conexao.InTransaction());
    EXPECT_TRUE(Mensagens().empty());
    conexao.Rollback();
    EXPECT_TRUE(Mensagens().empty());
}

// Tags in their order, without regard to case; a value holding a later tag is replaced again.
TEST_F(NotifyXETest, SubstituiVariavelMensagem)
{
    const std::vector<TTag> tags{TTag("<A>", Variant("<b>")), TTag("<B>", Variant("fim"))};
    EXPECT_EQ(form->SubstituiVariavelMensagem(tags, "x <a> y <B> <c>"), "x fim y fim <c>");
    EXPECT_EQ(form->SubstituiVariavelMensagem({}, "sem tags"), "sem tags");
}

// Sizes as the user sees them, above 2 GiB included; a missing file has size -1.
TEST_F(NotifyXETest, FileSizes)
{
    const struct {
        long long bytes;
        const char *texto;
    } casos[] = {{1024, "1024 bytes"},     {1025, "1 Kb"},
                 {1536, "1,5 Kb"},         {1048577, "1 Mb"},
                 {1610612736LL, "1,5 Gb"}, {3LL * 1024 * 1024 * 1024, "3 Gb"}};
    for (const auto &caso : casos)
        EXPECT_EQ(FormataTamanhoArquivo(caso.bytes), caso.texto) << caso.bytes;
    const auto arquivo = Anexo(pasta.path(), "dez.bin", 0, QByteArray(10, 'x'));
    EXPECT_EQ(form->TamanhoArquivoBytes(arquivo->caminhoArquivo), 10);
    EXPECT_EQ(form->getTamanhoArquivoFormatado(arquivo->caminhoArquivo), "10 bytes");
    EXPECT_EQ(form->TamanhoArquivoBytes(QDir(pasta.path()).filePath("nada")), -1);
}

} // namespace
