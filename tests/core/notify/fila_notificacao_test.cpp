// The queue writer against the test cluster: what each recipient's rows hold, which files each one
// receives, and how a failure leaves the queue and the caller's transaction.
#include "core/notify/u_notify.h"

#include "platform/db/database.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/core/notify/notify_teste.h"
#include "tests/core/routines/sessao_teste.h"

#include <QFile>

#include <gtest/gtest.h>

using vex::platform::Message;
using vex::platform::ScriptedDialogs;
using vex::platform::Variant;
using vex::test::ContaAdmin;
using vex::test::ExecAdmin;
using vex::test::LinhasAdmin;

namespace {

using Linhas = std::vector<std::vector<std::string>>;

class FilaTest : public testing::Test {
public:
    static void SetUpTestSuite()
    {
        vex::test::InstalaRecusasDoServidor();
        ExecAdmin(R"(
            CREATE TABLE IF NOT EXISTS public.trabalho_chamador (id integer);
            GRANT SELECT, INSERT, DELETE ON public.trabalho_chamador TO orbeq_user;
        )");
    }

    void SetUp() override
    {
        vex::test::EsvaziaFila();
        ExecAdmin("DELETE FROM public.trabalho_chamador");
    }

    std::shared_ptr<TAnexo> Anexo(const QString &nome, long long idEntidade,
                                  const QByteArray &conteudo)
    {
        auto anexo = std::make_shared<TAnexo>();
        anexo->nomeArquivo = nome;
        anexo->caminhoArquivo = pasta.Arquivo(nome, conteudo);
        anexo->idEntidade = idEntidade;
        return anexo;
    }

    std::shared_ptr<TAnexo> AnexoInexistente(const QString &nome, long long idEntidade)
    {
        auto anexo = std::make_shared<TAnexo>();
        anexo->nomeArquivo = nome;
        anexo->caminhoArquivo = pasta.Inexistente(nome);
        anexo->idEntidade = idEntidade;
        return anexo;
    }

    // A purchasing notification of a party with its supplier-name tag and the attachment list tag.
    std::unique_ptr<TNotificacoes> Notificacao(long long idEntidade, const QString &fornecedor,
                                               const TListaAnexos &anexos)
    {
        auto notificacao = std::make_unique<TNotificacoes>();
        notificacao->chave = QString::number(idEntidade);
        notificacao->nome = fornecedor;
        notificacao->tabela = "ORBEQ_MAT.PROCESSO_COMPRA";
        notificacao->remetente = "compras@empresa.com.br";
        notificacao->destinatario = fornecedor.toLower() + "@fornecedor.com.br";
        notificacao->assunto = "Cotação <numero_processo> - <FORNECEDOR>";
        notificacao->mensagem = "Prezado <Fornecedor>,\nanexos: <LISTA_ANEXO>\nfim <OUTRA>";
        notificacao->codigoEmpresa = 3;
        notificacao->idProcesso = 2;
        notificacao->ListaAnexos = anexos;
        notificacao->Entidade->idEntidade = idEntidade;
        notificacao->Entidade->adicionarTag("<NUMERO_PROCESSO>", Variant(15));
        notificacao->Entidade->adicionarTag("<FORNECEDOR>", Variant(fornecedor));
        notificacao->Entidade->adicionarTag("<lista_anexo>", Variant());
        return notificacao;
    }

    // The committed queue: per notification its key and the names of its attachments.
    static Linhas Fila()
    {
        return LinhasAdmin(R"(
            SELECT n.chave, coalesce(string_agg(a.nome_arquivo, ', '
                                                ORDER BY a.id_notificacao_anexo), '')
              FROM orbeq.notificacao n
              LEFT JOIN orbeq.notificacao_anexo a ON a.id_notificacao = n.id_notificacao
             GROUP BY n.id_notificacao, n.chave
             ORDER BY n.id_notificacao)");
    }

    static QString MensagemDeArquivo(const QString &caminho)
    {
        QFile arquivo(caminho);
        arquivo.open(QIODevice::ReadOnly);
        return QStringLiteral("Não foi possível abrir o arquivo \"%1\". %2")
            .arg(caminho, arquivo.errorString());
    }

    vex::test::SessaoDaBiblioteca sessao{"NOTIFY_FILA"};
    vex::test::PastaDeAnexos pasta;
    ScriptedDialogs dialogs;
};

// Two recipients with different tags get their own subject and text; a file of entity 0 goes to
// both, a file of one party only to it, and "<LISTA_ANEXO>" lists each recipient's own files.
TEST_F(FilaTest, EachRecipientGetsItsOwnTextsAndFiles)
{
    const QByteArray binario("%PDF\x00\x01\xff\xfe fim", 13);
    const TListaAnexos anexos{Anexo("alfa.pdf", 11, "proposta alfa"),
                              Anexo("geral.pdf", 0, binario), Anexo("beta.txt", 12, "beta")};
    TListaNotificacoes lista;
    lista.push_back(Notificacao(11, "ALFA", anexos));
    lista.push_back(Notificacao(12, "BETA", anexos));

    EXPECT_TRUE(notificar(lista));

    EXPECT_EQ(
        LinhasAdmin(R"(
        SELECT chave, assunto, mensagem, destinatario FROM orbeq.notificacao
         ORDER BY id_notificacao)"),
        (Linhas{
            {"11", "Cotação 15 - ALFA", "Prezado ALFA,\nanexos: alfa.pdf; geral.pdf\nfim <OUTRA>",
             "alfa@fornecedor.com.br"},
            {"12", "Cotação 15 - BETA", "Prezado BETA,\nanexos: geral.pdf; beta.txt\nfim <OUTRA>",
             "beta@fornecedor.com.br"}}));
    EXPECT_EQ(Fila(), (Linhas{{"11", "alfa.pdf, geral.pdf"}, {"12", "geral.pdf, beta.txt"}}));
    // The whole file is stored, bytes that are not text included.
    EXPECT_EQ(LinhasAdmin(R"(
        SELECT DISTINCT encode(anexo, 'hex') FROM orbeq.notificacao_anexo
         WHERE nome_arquivo = 'geral.pdf')"),
              (Linhas{{binario.toHex().toStdString()}}));
    // The caller's parties keep their tags as they were.
    EXPECT_TRUE(lista[0]->Entidade->Tag("<LISTA_ANEXO>")->valor.IsNull());
}

// The fixed columns of a queued row: the sequence's key, the process, the server's date with its
// time, the session's user, type 'E', not sent, the business table and key, and the company.
TEST_F(FilaTest, TheRowCarriesTheQueueColumns)
{
    TListaNotificacoes lista;
    lista.push_back(Notificacao(11, "ALFA", {}));
    lista.push_back(Notificacao(12, "BETA", {}));

    EXPECT_TRUE(notificar(lista));

    EXPECT_EQ(LinhasAdmin(R"(
        SELECT id_processo_notificacao, usuario_criacao, tipo, enviado, tabela, chave,
               codigo_empresa, remetente,
               abs(data_criacao - sysdate()) * 86400 < 120,
               id_notificacao <= (SELECT last_value FROM orbeq.sq_notificacao)
          FROM orbeq.notificacao ORDER BY id_notificacao)"),
              (Linhas{{"2", "NOTIFY_FILA", "E", "0", "ORBEQ_MAT.PROCESSO_COMPRA", "11", "3",
                       "compras@empresa.com.br", "t", "t"},
                      {"2", "NOTIFY_FILA", "E", "0", "ORBEQ_MAT.PROCESSO_COMPRA", "12", "3",
                       "compras@empresa.com.br", "t", "t"}}));
    // Each notification draws its own key.
    EXPECT_EQ(ContaAdmin("SELECT count(DISTINCT id_notificacao) FROM orbeq.notificacao"), 2);
}

// A failure in the second recipient's second attachment leaves no row of that notification, while
// the first recipient's e-mail is queued whole and the writer answers false.
TEST_F(FilaTest, AFailedAttachmentLeavesNoHalfEmail)
{
    const struct {
        const char *rotulo;
        std::function<std::shared_ptr<TAnexo>(FilaTest &)> anexoQueFalha;
        std::function<QString(const TAnexo &)> erro;
    } casos[] = {
        {"file missing", [](FilaTest &t) { return t.AnexoInexistente("sumido.pdf", 12); },
         [](const TAnexo &a) { return MensagemDeArquivo(a.caminhoArquivo); }},
        {"refused by the server", [](FilaTest &t) { return t.Anexo("recusado.pdf", 12, "x"); },
         [](const TAnexo &) { return QStringLiteral("anexo recusado pelo servidor"); }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        vex::test::EsvaziaFila();
        const auto falha = caso.anexoQueFalha(*this);
        const TListaAnexos anexos{Anexo("geral.pdf", 0, "geral"), falha,
                                  Anexo("depois.pdf", 12, "depois")};
        TListaNotificacoes lista;
        lista.push_back(Notificacao(11, "ALFA", anexos));
        lista.push_back(Notificacao(12, "BETA", anexos));

        dialogs.Expect(Message::Error,
                       "Erro ao gerar Anexo Notificação. Erro: " + caso.erro(*falha));
        EXPECT_FALSE(notificar(lista));
        dialogs.Verify();

        EXPECT_EQ(Fila(), (Linhas{{"11", "geral.pdf"}}));
        EXPECT_FALSE(sessao.Database().InTransaction());
    }
}

// Any failed notification makes the answer false, not only the last one, and the others are
// queued anyway.
TEST_F(FilaTest, AnEarlierFailureMakesTheAnswerFalse)
{
    const TListaAnexos anexos{Anexo("geral.pdf", 0, "geral")};
    TListaNotificacoes lista;
    lista.push_back(Notificacao(11, "RECUSAR", anexos));
    lista.push_back(Notificacao(12, "BETA", anexos));

    dialogs.Expect(Message::Error,
                   "Erro ao gerar Notificação. Erro: notificação recusada pelo servidor");
    EXPECT_FALSE(notificar(lista));

    EXPECT_EQ(Fila(), (Linhas{{"12", "geral.pdf"}}));
}

// Every notification is tried and reported, and the list tells which ones are queued.
TEST_F(FilaTest, ReportsWhichNotificationsWereQueued)
{
    const TListaAnexos anexos{Anexo("geral.pdf", 0, "geral"), AnexoInexistente("sumido.pdf", 13)};
    TListaNotificacoes lista;
    lista.push_back(Notificacao(11, "ALFA", anexos));
    lista.push_back(Notificacao(12, "RECUSAR", anexos));
    lista.push_back(Notificacao(13, "GAMA", anexos));
    lista.push_back(Notificacao(14, "DELTA", anexos));

    dialogs.Expect(Message::Error,
                   "Erro ao gerar Notificação. Erro: notificação recusada pelo servidor");
    dialogs.Expect(Message::Error, "Erro ao gerar Anexo Notificação. Erro: " +
                                       MensagemDeArquivo(anexos[1]->caminhoArquivo));
    EXPECT_EQ(GravaFilaNotificacoes(lista), (std::vector<bool>{true, false, false, true}));

    EXPECT_EQ(Fila(), (Linhas{{"11", "geral.pdf"}, {"14", "geral.pdf"}}));
}

// Inside the caller's transaction the queue joins it: nothing is committed by the writer, a failed
// notification does not spoil the caller's work, and the caller's commit or rollback decides.
TEST_F(FilaTest, JoinsTheCallersTransactionWithoutCommittingIt)
{
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "caller commits" : "caller rolls back");
        vex::test::EsvaziaFila();
        auto &banco = sessao.Database();
        banco.StartTransaction();
        banco.Exec("INSERT INTO public.trabalho_chamador (id) VALUES (1)");
        const TListaAnexos anexos{Anexo("geral.pdf", 0, "geral"), Anexo("recusado.pdf", 12, "x")};
        TListaNotificacoes lista;
        lista.push_back(Notificacao(11, "ALFA", anexos));
        lista.push_back(Notificacao(12, "BETA", anexos));
        lista.push_back(Notificacao(13, "GAMA", anexos));

        dialogs.Expect(Message::Error,
                       "Erro ao gerar Anexo Notificação. Erro: anexo recusado pelo servidor");
        EXPECT_FALSE(notificar(lista));
        dialogs.Verify();

        ASSERT_TRUE(banco.InTransaction());
        EXPECT_EQ(ContaAdmin("SELECT count(*) FROM orbeq.notificacao"), 0);
        // The caller's transaction is still usable after the failure.
        banco.Exec("INSERT INTO public.trabalho_chamador (id) VALUES (2)");
        EXPECT_EQ(banco.Value("SELECT count(*) FROM orbeq.notificacao").AsInteger(), 2);
        if (confirma)
            banco.Commit();
        else
            banco.Rollback();

        EXPECT_EQ(Fila(), confirma ? (Linhas{{"11", "geral.pdf"}, {"13", "geral.pdf"}}) : Linhas{});
        EXPECT_EQ(ContaAdmin("SELECT count(*) FROM public.trabalho_chamador"), confirma ? 2 : 0);
        ExecAdmin("DELETE FROM public.trabalho_chamador");
    }
}

// An empty list queues nothing and reports nothing.
TEST_F(FilaTest, AnEmptyListQueuesNothing)
{
    EXPECT_TRUE(notificar({}));
    EXPECT_EQ(ContaAdmin("SELECT count(*) FROM orbeq.notificacao"), 0);
}

} // namespace
