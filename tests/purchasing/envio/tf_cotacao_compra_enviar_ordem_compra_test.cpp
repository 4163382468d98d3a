// Sending a process's approved orders over the test cluster: which orders go, the e-mail queued
// with the order's PDF and the requests' attachments, the preview of the printed ones, and the
// sent marks, each checked in the database.
#include "core/reports/tf_preview.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/page_model.h"
#include "platform/report/print_job.h"
#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/lang_dispatcher.h"
#include "purchasing/envio/relatorio_ordem_compra.h"
#include "tests/platform/report/report_files.h"
#include "tests/purchasing/envio/envio_ordem_fixture.h"
#include "tests/support/suite_database.h"

#include <libpq-fe.h>

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::mrNo;
using vex::platform::mrYes;

namespace {

using Form = TF_CotacaoCompraEnviarOrdemCompra;

// Asked once in a run with at least one e-mailed order, after the question about resending and
// before anything is queued. A run with only printed orders goes straight to the preview without
// it.
const QString PerguntaEmail =
    QStringLiteral("Deseja enviar o E-Mail para todos os fornecedores selecionados ?");

// What a run says it queued: one line per e-mail, the order, its supplier and the addresses.
QString Enfileirados(const QStringList &linhas)
{
    // An empty run has a sentence of its own, without the count header, so a test expects it with
    // an empty list.
    if (linhas.isEmpty())
        return QStringLiteral("Nenhum e-mail foi enfileirado para envio.");
    // The parts are joined by a carriage return alone, not a line feed, and nothing follows the
    // last one. Two lines give "2 e-mail(s) enfileirado(s) para envio:", then each line after its
    // own return.
    return QStringLiteral("%1 e-mail(s) enfileirado(s) para envio:").arg(linhas.size()) +
           QChar(13) + linhas.join(QChar(13));
}

// The e-mail of order 2024/n to supplier k of the fixture, at both its purchasing addresses.
QString EmailPara(int numero, int fornecedor)
{
    return QStringLiteral("Ordem de Compra 2024/%1 - FORN %2: compras%2@forn.example;"
                          "vendas%2@forn.example")
        .arg(numero)
        .arg(fornecedor);
}

// The orders come in already written with their year, as in "2024/401".
QString PerguntaReenvio(const QString &ordens)
{
    return QStringLiteral("A(s) Ordem(ns) de Compra ") + ordens +
           QStringLiteral(" já foi(ram) enviada(s). Deseja enviá-la(s) novamente?");
}

// The helpers flatten rows or pages into text, so that one comparison checks the values, the order
// of the rows and that there is no extra row.
class EnvioOrdem : public EnvioTeste {
protected:
    // One entry per order, as number:mark:date. The date part is "true" when the order was sent
    // today by the server's clock, "false" for another day and "-" when there is no date, because
    // comparing NULL gives NULL. An unsent order 402 reads "402:0:-".
    static std::string Enviadas(int processo)
    {
        return Valor(
            "SELECT coalesce(string_agg(numero_ordem_compra || ':' || enviada || ':' || "
            "coalesce(CAST(data_envio = trunc(sysdate()) AS text), '-'), ',' ORDER BY "
            "numero_ordem_compra), '') FROM orbeq_mat.ordem_compra WHERE numero_processo = " +
            std::to_string(processo));
    }
    // Each queued e-mail as key|recipients|sender|subject, in the order of the ids. The outer
    // coalesce turns the NULL that string_agg gives for an empty table into "", which is what the
    // tests compare with when nothing may be queued.
    static std::string Notificacoes()
    {
        return Valor(
            "SELECT coalesce(string_agg(chave || '|' || destinatario || '|' || remetente "
            "|| '|' || assunto, ' # ' ORDER BY id_notificacao), '') FROM orbeq.notificacao");
    }
    static std::string Anexos()
    {
        return Valor(
            "SELECT coalesce(string_agg(nome_arquivo || ':' || length(anexo), ',' ORDER BY "
            "id_notificacao_anexo), '') FROM orbeq.notificacao_anexo");
    }
    // The pages the preview shows, as the text of each page.
    static QStringList Paginas(const vex::platform::PageModel &modelo)
    {
        // The texts of a page are joined by a bar in the order the page holds them. A search for
        // "|Total:|" therefore matches only a whole item that has neighbours on both sides, and a
        // longer pattern also proves that its items follow one another.
        QStringList paginas;
        for (const auto &pagina : modelo.pages) {
            QStringList textos;
            for (const auto &item : pagina.items)
                textos << item.text;
            paginas << textos.join(u'|');
        }
        return paginas;
    }
};

// Sent orders come unticked and "Se&lecionar Todos" ticks them; "Web" is e-mailed like "E-mail";
// nothing ticked is refused.
TEST_F(EnvioOrdem, SelectionOfTheOrders)
{
    // The last field marks order 401 as sent before the form opens, while 402 keeps the default of
    // 0. The numbers come from process * 10 + position + 1.
    ProcessoAprovado(40, {OrdemEnvio{1, "E", 1, {"100.00"}, 1}, OrdemEnvio{2, "W"}});
    ComEnvio(40, [&](Form &f) {
        // A failed ASSERT leaves only this lambda, not the test, so the checks after ComEnvio
        // still run and may fail as a consequence.
        ASSERT_EQ(f.Q_Fornecedor->RecordCount(), 2);
        f.Q_Fornecedor->First();
        EXPECT_EQ(f.Q_Fornecedor->FieldByName(QStringLiteral("ENVIAR_ORDEM"))->AsInteger(), 0);
        EXPECT_EQ(f.Q_Fornecedor->FieldByName(QStringLiteral("FORMA_ENVIO"))->AsString(), "E-mail");
        f.Q_Fornecedor->Next();
        EXPECT_EQ(f.Q_Fornecedor->FieldByName(QStringLiteral("ENVIAR_ORDEM"))->AsInteger(), 1);
        EXPECT_EQ(f.Q_Fornecedor->FieldByName(QStringLiteral("FORMA_ENVIO"))->AsString(), "Web");
        // This is the default sender stored in processo_notificacao, the column that the test of
        // missing e-mail data empties.
        EXPECT_EQ(f.cmbRemetente->currentText(), "compras@empresa.example");

        // An empty list unticks each row, including 402, which came ticked.
        Marca(f, {});
        // The expected dialog is registered before the click, because the dialog opens while the
        // click is still being handled.
        dialogs->Expect(Message::Error,
                        QStringLiteral("É necessário informar o(s) fornecedor(es) que deseja "
                                       "enviar a ordem de compra !"));
        f.b_Enviar->click();
        EXPECT_EQ(Notificacoes(), "");

        // The button ticks the order already sent as well, which is why the run below has to ask
        // about 401.
        f.b_SelecionarTodos->click();
        for (f.Q_Fornecedor->First(); !f.Q_Fornecedor->Eof(); f.Q_Fornecedor->Next())
            EXPECT_EQ(f.Q_Fornecedor->FieldByName(QStringLiteral("ENVIAR_ORDEM"))->AsInteger(), 1);
        // The order already sent goes again only after the question.
        dialogs->Expect(Message::Confirmation, PerguntaReenvio("2024/401")).Answer(mrYes);
        // The question about resending comes first. Answered yes, it keeps 401 in the run, so this
        // one then covers both orders.
        dialogs->Expect(Message::Confirmation, PerguntaEmail).Answer(mrYes);
        dialogs->Expect(Message::Information, Enfileirados({EmailPara(401, 1), EmailPara(402, 2)}));
        f.b_Enviar->click();
    });
    // The key is the year followed directly by the order number, 2024 and 401 giving 2024401,
    // while the subject keeps the slash.
    EXPECT_EQ(Notificacoes(),
              "2024401|compras1@forn.example;vendas1@forn.example|compras@empresa.example|Ordem "
              "de Compra 2024/401 # 2024402|compras2@forn.example;vendas2@forn.example|"
              "compras@empresa.example|Ordem de Compra 2024/402");
    EXPECT_EQ(Enviadas(40), "401:1:true,402:1:true");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// Two printed orders and one e-mailed: one e-mail with the PDF first and then the process's
// attachments meant for suppliers, and the preview with the two printed orders, which a preview
// closed without printing leaves unsent.
TEST_F(EnvioOrdem, EmailedAndPrintedOrders)
{
    // Gives orders 411, 412 and 413. Only the middle one is e-mailed, so the printed ones are not
    // adjacent and the preview has to skip over it.
    ProcessoAprovado(
        41, {OrdemEnvio{1, "I"}, OrdemEnvio{2, "E", 2, {"10.00", "20.00"}}, OrdemEnvio{3, "I"}});
    // A second process, present only so that its attachment can be shown not to travel with the
    // orders of process 41.
    ProcessoAprovado(42, {OrdemEnvio{4, "E"}});
    // Each attachment covers one case: 1 and 3 share a name but differ in length, so one
    // overwriting the other would show; 2 carries a path that must be cut to its last part; 4 is
    // not meant for suppliers; 5 belongs to the other process.
    Anexo(41, 1, "desenho.pdf", 10);
    Anexo(41, 2, "../../fora.txt", 7);
    Anexo(41, 3, "desenho.pdf", 12);
    Anexo(41, 4, "interno.txt", 5, false);
    Anexo(42, 5, "outro.txt", 3);
    QStringList paginas;
    ComEnvio(41, [&](Form &f) {
        dialogs->Expect(Message::Confirmation, PerguntaEmail).Answer(mrYes);
        dialogs->Expect(Message::Information, Enfileirados({EmailPara(412, 2)}));
        // The lambda works the preview while the click on "Enviar" is still running, and closing
        // the preview lets that click return.
        dialogs->ExpectModal<TF_Preview>([&](TF_Preview &p) {
            // The pages are generated before the model is read.
            p.ppViewer1->Generate();
            // Kept in a variable of the test because the viewer belongs to the preview, which is
            // closed on the next line.
            paginas = Paginas(p.ppViewer1->Model());
            p.B_Sair->click();
        });
        f.b_Enviar->click();
    });
    // The lengths tell the two files named desenho.pdf apart: both are stored, with 10 and 12
    // bytes, in the order they were attached.
    EXPECT_EQ(Valor("SELECT string_agg(nome_arquivo || ':' || length(anexo), ',' ORDER BY "
                    "id_notificacao_anexo) FROM orbeq.notificacao_anexo WHERE nome_arquivo <> "
                    "'ORDEM_COMPRA.PDF'"),
              "desenho.pdf:10,fora.txt:7,desenho.pdf:12");
    // The inner query picks the lowest attachment id, so this checks that the order's PDF was
    // stored before the request files.
    EXPECT_EQ(Valor("SELECT min(nome_arquivo) FROM orbeq.notificacao_anexo WHERE "
                    "id_notificacao_anexo = (SELECT min(id_notificacao_anexo) FROM "
                    "orbeq.notificacao_anexo)"),
              "ORDEM_COMPRA.PDF");
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq.notificacao"), 1);
    // The auto text arrives with its fields filled in. The attachment list uses the shortened name
    // fora.txt and repeats desenho.pdf, once for each file.
    EXPECT_EQ(Valor("SELECT mensagem FROM orbeq.notificacao"),
              "Prezado FORN 2, segue a ordem 2024/412 do processo 2024/41. Anexos: "
              "ORDEM_COMPRA.PDF; desenho.pdf; fora.txt; desenho.pdf");
    // An ASSERT, because the lines below index both pages.
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("2024/411")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("2024/413")));
    // Only 412 carries the mark and today's date, since queuing its e-mail is what marks it. The
    // printed orders wait for an actual print.
    EXPECT_EQ(Enviadas(41), "411:0:-,412:1:true,413:0:-");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// "No" drops the e-mails but not the printing: the preview still opens for 431, and no summary of
// queued e-mails follows. Closing the preview without printing leaves 431 unmarked too.
TEST_F(EnvioOrdem, AnsweringNoOnlyPreviews)
{
    ProcessoAprovado(43, {OrdemEnvio{1, "I"}, OrdemEnvio{2, "E"}});
    ComEnvio(43, [&](Form &f) {
        dialogs->Expect(Message::Confirmation, PerguntaEmail).Answer(mrNo);
        dialogs->ExpectModal<TF_Preview>([](TF_Preview &p) { p.B_Sair->click(); });
        f.b_Enviar->click();
    });
    EXPECT_EQ(Notificacoes(), "");
    EXPECT_EQ(Enviadas(43), "431:0:-,432:0:-");
}

// Sending twice: after a run the orders sent are unticked, so a second "Enviar" of the same
// rows asks nothing and queues nothing; ticked again, an order already sent is sent again only
// after the question, and "No" leaves it out while the others go.
TEST_F(EnvioOrdem, OrdersAlreadySentAreNotSentTwiceUnasked)
{
    ProcessoAprovado(53, {OrdemEnvio{1, "E"}, OrdemEnvio{2, "E"}});
    ComEnvio(53, [&](Form &f) {
        // Position 0 is order 531, and 532 is unticked, so it must come out of the first run
        // untouched.
        Marca(f, {0});
        dialogs->Expect(Message::Confirmation, PerguntaEmail).Answer(mrYes);
        dialogs->Expect(Message::Information, Enfileirados({EmailPara(531, 1)}));
        f.b_Enviar->click();
        // Verified after each run, so that a dialog which never came is reported for its own run
        // and not mixed with those of the next.
        dialogs->Verify();
        EXPECT_EQ(Enviadas(53), "531:1:true,532:0:-");
        // Reads the form's own rows without reopening it: the run itself has to untick what it
        // sent.
        f.Q_Fornecedor->First();
        EXPECT_EQ(f.Q_Fornecedor->FieldByName(QStringLiteral("ENVIAR_ORDEM"))->AsInteger(), 0);

        // Nothing is ticked any more: the run is refused as empty.
        dialogs->Expect(Message::Error,
                        QStringLiteral("É necessário informar o(s) fornecedor(es) que deseja "
                                       "enviar a ordem de compra !"));
        f.b_Enviar->click();
        dialogs->Verify();

        Marca(f, {0});
        // "No" for the only ticked order leaves the run empty, so neither the e-mail question nor
        // the summary is expected after it.
        dialogs->Expect(Message::Confirmation, PerguntaReenvio("2024/531")).Answer(mrNo);
        f.b_Enviar->click();
        dialogs->Verify();
        // The single notification is the one from the first run.
        EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq.notificacao"), 1);

        Marca(f, {0, 1});
        // Here the same "No" removes 531 alone. Order 532 is still in the run, so the e-mail
        // question follows and the summary lists one order.
        dialogs->Expect(Message::Confirmation, PerguntaReenvio("2024/531")).Answer(mrNo);
        dialogs->Expect(Message::Confirmation, PerguntaEmail).Answer(mrYes);
        dialogs->Expect(Message::Information, Enfileirados({EmailPara(532, 2)}));
        f.b_Enviar->click();
        dialogs->Verify();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    // 531 appears once although it was ticked in three runs.
    EXPECT_EQ(Valor("SELECT string_agg(chave, ',' ORDER BY id_notificacao) FROM orbeq.notificacao"),
              "2024531,2024532");
    EXPECT_EQ(Enviadas(53), "531:1:true,532:1:true");
}

// An order another user sent after the list was read is asked about too: the marks are read as
// the database holds them when "Enviar" is pressed.
TEST_F(EnvioOrdem, OrderSentByAnotherUserMeanwhileAsksFirst)
{
    ProcessoAprovado(54, {OrdemEnvio{1, "E"}});
    ComEnvio(54, [&](Form &f) {
        // Changes the row behind the open form, whose own copy still shows the order as unsent and
        // ticked.
        Exec("UPDATE orbeq_mat.ordem_compra SET enviada = 1, data_envio = trunc(sysdate()) "
             "WHERE numero_ordem_compra = 541");
        dialogs->Expect(Message::Confirmation, PerguntaReenvio("2024/541")).Answer(mrNo);
        f.b_Enviar->click();
        dialogs->Verify();
        // Refusing the resend leaves the tick as it was; a row is unticked when its order is sent.
        f.Q_Fornecedor->First();
        EXPECT_EQ(f.Q_Fornecedor->FieldByName(QStringLiteral("ENVIAR_ORDEM"))->AsInteger(), 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Notificacoes(), "");
}

// No e-mail queued at all (the only supplier has no purchasing address) is said as well.
TEST_F(EnvioOrdem, NothingQueuedIsSaid)
{
    // Party 9001 is that of supplier 1, by the fixture's 9000 + n. Without its 'CP' rows the
    // supplier has no purchasing address left.
    Exec("DELETE FROM orbeq_ven.entidade_email WHERE id_entidade = 9001 AND tipo_mail = 'CP'");
    ProcessoAprovado(55, {OrdemEnvio{1, "E"}});
    ComEnvio(55, [&](Form &f) {
        dialogs->Expect(Message::Confirmation, PerguntaEmail).Answer(mrYes);
        dialogs->Expect(Message::Warning,
                        QStringLiteral("ATENÇÃO! O Fornecedor FORN 1 não possui e-mail de Compras "
                                       "cadastrado. Por favor verifique."));
        // The summary comes even after the warning, so the user is told that the run ended with
        // nothing queued.
        dialogs->Expect(Message::Information, Enfileirados({}));
        f.b_Enviar->click();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(Enviadas(55), "551:0:-");
}

// A print accepted from the preview marks the printed orders sent, once; a cancelled print dialog
// marks nothing.
TEST_F(EnvioOrdem, PrintedOrdersAreMarkedWhenPrinted)
{
    QTemporaryDir pasta;
    // The factory replaces the printer with one that writes a PDF file, so an accepted print needs
    // no device and leaves something to check.
    vex::platform::InstallPrinterFactory([&](const vex::platform::PrintRequest &) {
        auto impressora = std::make_unique<QPrinter>();
        impressora->setOutputFormat(QPrinter::PdfFormat);
        impressora->setOutputFileName(pasta.filePath(QStringLiteral("impressao.pdf")));
        return impressora;
    });
    // Declared after the folder, so it runs first on leaving the test: the factory holds a
    // reference to the folder and must be gone before the folder is.
    const auto restaura = qScopeGuard([] { vex::platform::InstallPrinterFactory({}); });
    ProcessoAprovado(44, {OrdemEnvio{1, "I"}, OrdemEnvio{2, "I"}}, "'E'");
    ComEnvio(44, [&](Form &f) {
        // The starting status, for comparison with the one read after the print.
        EXPECT_EQ(ValorNaLista(44, "SITUACAO_COMPRA"), "Aprovado");
        dialogs->ExpectModal<TF_Preview>([&](TF_Preview &p) {
            p.ppViewer1->Generate();
            // The answer to the print dialog is set up inside the preview, just before the button
            // that opens it. Cancelled, it must leave both orders unmarked.
            dialogs->ExpectPrint().Cancel();
            p.B_Imprime->click();
            p.B_Sair->click();
        });
        f.b_Enviar->click();
        EXPECT_EQ(Enviadas(44), "441:0:-,442:0:-");
        dialogs->ExpectModal<TF_Preview>([&](TF_Preview &p) {
            p.ppViewer1->Generate();
            // Two prints from the same preview: the second goes through like the first, with no
            // question about orders already sent.
            dialogs->ExpectPrint();
            p.B_Imprime->click();
            dialogs->ExpectPrint();
            p.B_Imprime->click();
            p.B_Sair->click();
        });
        f.b_Enviar->click();
        // Read while the form is still open: printing the last orders of the process also moves
        // its status on, and the form's table already shows it.
        EXPECT_EQ(f.MainTable->FieldByName(QStringLiteral("SITUACAO_COMPRA"))->AsString(),
                  "Aguardando Recebimento");
    });
    EXPECT_EQ(Enviadas(44), "441:1:true,442:1:true");
    // A file with content proves that the accepted print reached the printer supplied by the
    // factory.
    EXPECT_GT(QFile(pasta.filePath(QStringLiteral("impressao.pdf"))).size(), 0);
}

// With a limit of 2 Mb a request attachment of 3 Mb stays out, and the e-mail still goes.
TEST_F(EnvioOrdem, AttachmentsOverTheLimitStayOut)
{
    Exec("UPDATE orbeq_mat.parametro_materiais SET tamanho_maximo_anexo = 2");
    ProcessoAprovado(45, {OrdemEnvio{1, "E"}});
    // That is 3,145,728 bytes, above the 2 * 1,048,576 = 2,097,152 allowed. The file of 4 bytes
    // beside it shows that the limit applies to each file on its own.
    Anexo(45, 1, "grande.bin", 3 * 1048576);
    Anexo(45, 2, "pequeno.txt", 4);
    ComEnvio(45, [&](Form &f) {
        // The attachments' own connection compiles none of its statements either.
        EXPECT_EQ(f.DBSolicitacao->Value(QStringLiteral("SHOW jit")).AsString(), "off");
        dialogs->Expect(Message::Confirmation, PerguntaEmail).Answer(mrYes);
        // The warning comes after the user has agreed to send and names both the file and its
        // request. It is not an error: the summary still follows.
        dialogs->Expect(Message::Warning,
                        QStringLiteral("ATENÇÃO: Cada arquivo anexado deverá ter no máximo 2 Mb.") +
                            QChar(13) + QStringLiteral("Os Arquivos abaixo não serão anexados.") +
                            QChar(13) +
                            QStringLiteral("Arquivo: grande.bin Solicitação: 2024/4510"));
        dialogs->Expect(Message::Information, Enfileirados({EmailPara(451, 1)}));
        f.b_Enviar->click();
    });
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq.notificacao"), 1);
    EXPECT_EQ(Valor("SELECT string_agg(nome_arquivo, ',' ORDER BY id_notificacao_anexo) FROM "
                    "orbeq.notificacao_anexo"),
              "ORDEM_COMPRA.PDF,pequeno.txt");
    EXPECT_EQ(Enviadas(45), "451:1:true");
}

// What the e-mail needs is missing: its message, nothing queued, nothing marked, and the run ends.
TEST_F(EnvioOrdem, MissingEmailDataStopsTheRun)
{
    // One case per missing piece: the statement that removes it, and the kind and text of the
    // message it must cause.
    struct Caso {
        const char *nome;
        const char *preparo;
        Message tipo;
        QString mensagem;
    };
    const Caso casos[] = {
        {"no parameters row", "DELETE FROM orbeq_mat.parametro_materiais", Message::Warning,
         QStringLiteral("ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os "
                        "parâmetros no Cadastro de Empresa.")},
        {"no auto text",
         "UPDATE orbeq_mat.parametro_materiais SET id_auto_texto_ordem_compra = NULL",
         Message::Error,
         QStringLiteral("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba "
                        "Compras nos Parâmetros Materiais. Por favor verifique.")},
        {"no sender", "UPDATE orbeq.processo_notificacao SET remetente_default = NULL",
         Message::Error,
         QStringLiteral("ATENÇÃO! O Remetente não foi informado no cadastro de Processo "
                        "notificação. Por favor verifique.")},
    };
    // Raised before use, so the cases run on processes 47, 48 and 49. A new process for each keeps
    // the marks of one case out of the next.
    int processo = 46;
    for (const Caso &c : casos) {
        // Adds the case's name to any failure reported inside the loop.
        SCOPED_TRACE(c.nome);
        ++processo;
        Exec(c.preparo);
        // The second order is printed, yet no preview is expected below: the missing data ends the
        // whole run, not just the e-mails.
        ProcessoAprovado(processo, {OrdemEnvio{1, "E"}, OrdemEnvio{2, "I"}});
        ComEnvio(processo, [&](Form &f) {
            dialogs->Expect(Message::Confirmation, PerguntaEmail).Answer(mrYes);
            dialogs->Expect(c.tipo, c.mensagem);
            f.b_Enviar->click();
        });
        EXPECT_EQ(Notificacoes(), "");
        EXPECT_EQ(Enviadas(processo), std::to_string(processo * 10 + 1) + ":0:-," +
                                          std::to_string(processo * 10 + 2) + ":0:-");
        dialogs->Verify();
        // Puts back whatever the case removed, so that the next one lacks only its own piece. The
        // insert restores a deleted parameters row, and its conflict branch refills the auto text
        // when the row is still there.
        Exec("UPDATE orbeq.processo_notificacao SET remetente_default = 'compras@empresa.example'");
        Exec("INSERT INTO orbeq_mat.parametro_materiais (id_parametro_materiais, codigo_empresa, "
             "id_auto_texto_ordem_compra, tamanho_maximo_anexo) VALUES (1, 1, 1, 5) "
             "ON CONFLICT (id_parametro_materiais) DO UPDATE SET id_auto_texto_ordem_compra = 1");
    }
}

// A supplier without a purchasing address gets nothing; a failed queue write for the second
// supplier leaves it unsent, and the run goes on for the others.
TEST_F(EnvioOrdem, SuppliersThatCannotBeMailedAreSkipped)
{
    Exec("DELETE FROM orbeq_ven.entidade_email WHERE id_entidade = 9001 AND tipo_mail = 'CP'");
    // The trigger makes the database itself refuse the row for supplier 2, so the form meets a
    // genuine server error on its insert. Other recipients pass through unchanged.
    Exec("CREATE OR REPLACE FUNCTION public.vex_recusa_fila() RETURNS trigger LANGUAGE plpgsql AS "
         "$$ BEGIN IF NEW.destinatario LIKE '%compras2@%' THEN RAISE EXCEPTION 'fila recusada'; "
         "END IF; RETURN NEW; END $$;"
         "CREATE TRIGGER vex_recusa_fila BEFORE INSERT ON orbeq.notificacao FOR EACH ROW EXECUTE "
         "FUNCTION public.vex_recusa_fila()");
    // The trigger belongs to the table, not to this test's rows, so it is dropped even if an
    // assertion ends the test early. The function may stay, since it is created with OR REPLACE.
    const auto remove =
        qScopeGuard([] { Exec("DROP TRIGGER vex_recusa_fila ON orbeq.notificacao"); });
    ProcessoAprovado(50, {OrdemEnvio{1, "E"}, OrdemEnvio{2, "E"}, OrdemEnvio{3, "E"}});
    ComEnvio(50, [&](Form &f) {
        dialogs->Expect(Message::Confirmation, PerguntaEmail).Answer(mrYes);
        dialogs->Expect(Message::Warning,
                        QStringLiteral("ATENÇÃO! O Fornecedor FORN 1 não possui e-mail de Compras "
                                       "cadastrado. Por favor verifique."));
        // One refused insert gives two messages: this one with the server's text, then a general
        // one asking the user to try again.
        dialogs->Expect(Message::Error,
                        QStringLiteral("Erro ao gerar Notificação. Erro: fila recusada"));
        dialogs->Expect(Message::Error,
                        QStringLiteral("ATENÇÃO: Erro ao gerar a notificação de email. Por favor "
                                       "tente novamente."));
        dialogs->Expect(Message::Information, Enfileirados({EmailPara(503, 3)}));
        f.b_Enviar->click();
    });
    // The run reached supplier 3 after the failure, and the refused insert left no row behind.
    EXPECT_EQ(Valor("SELECT string_agg(chave, ',') FROM orbeq.notificacao"), "2024503");
    EXPECT_EQ(Enviadas(50), "501:0:-,502:0:-,503:1:true");
}

// The name kept is what follows the last separator, and both kinds of slash count as one.
TEST_F(EnvioOrdem, StoredAttachmentNamesStayInTheirFolder)
{
    EXPECT_EQ(Form::NomeSeguro(QStringLiteral("../../x")), "x");
    EXPECT_EQ(Form::NomeSeguro(QStringLiteral("/etc/passwd")), "passwd");
    EXPECT_EQ(Form::NomeSeguro(QStringLiteral("C:\\dados\\a.pdf")), "a.pdf");
    // These two have no usable last part: ".." names a folder, and nothing follows the slash in
    // "pasta/". The result is empty, not a substitute name.
    EXPECT_EQ(Form::NomeSeguro(QStringLiteral("..")), "");
    EXPECT_EQ(Form::NomeSeguro(QStringLiteral("pasta/")), "");
    // A line break inside the name rejects it whole; it is not cut out and the rest kept.
    EXPECT_EQ(Form::NomeSeguro(QStringLiteral("a") + QChar(10) + QStringLiteral("b")), "");
    // Spaces and accents are ordinary characters and stay.
    EXPECT_EQ(Form::NomeSeguro(QStringLiteral("relatório final.pdf")), "relatório final.pdf");
}

// The e-mailed order read back from its PDF: the company, the order, the supplier, the items
// with their requests and the total label of its currency.
TEST_F(EnvioOrdem, OrderDocumentReadBack)
{
    ProcessoAprovado(51, {OrdemEnvio{1, "E", 2, {"10.00", "20.00"}}});
    ComEnvio(51, [&](Form &f) {
        dialogs->Expect(Message::Confirmation, PerguntaEmail).Answer(mrYes);
        dialogs->Expect(Message::Information, Enfileirados({EmailPara(511, 1)}));
        f.b_Enviar->click();
    });
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ordem.pdf"));
    {
        // The inner block closes the file, which writes out its buffer, before PdfPages opens it
        // by name.
        QFile pdf(arquivo);
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        // The helper returns text, so the binary column travels as hexadecimal and is turned back
        // into bytes below.
        const std::string hex = Valor("SELECT encode(anexo, 'hex') FROM orbeq.notificacao_anexo "
                                      "WHERE nome_arquivo = 'ORDEM_COMPRA.PDF'");
        pdf.write(QByteArray::fromHex(QByteArray::fromStdString(hex)));
    }
    const QStringList paginas = PdfPages(arquivo);
    ASSERT_EQ(paginas.size(), 1);
    const QString &texto = paginas[0];
    // The expected total of 40,00 is the items' 10,00 + 20,00 plus the order's freight of 10,00.
    for (const char *esperado :
         {"METALURGICA TESTE LTDA", "Ordem de Compra Nº", "2024/511", "1 - FORNECEDOR 1 LTDA",
          "MATERIAL A", "MATERIAL B", "Solicitação:", "2024 / 5110", "Total USD:", "40,00",
          "Data Vencimento", "Gerente", "LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
}

// Three orders of one run: each on its page with its own count, total label and approval block;
// with the country code 5860 no request is printed.
TEST_F(EnvioOrdem, ReportPrintsEachOrderOnItsOwn)
{
    // The three orders differ in currency, 1, 2 and 3, and only the first has two items, so a
    // count or label carried over from one page to the next would show.
    ProcessoAprovado(52, {OrdemEnvio{1, "I", 1, {"1.00", "2.00"}}, OrdemEnvio{2, "I", 2},
                          OrdemEnvio{3, "I", 3}});
    // The history row is for order 522 alone, so the second page must name this user where the
    // first shows "Gerente".
    Exec("INSERT INTO orbeq_ger.historico_workflow (id_historico_workflow, id_tabela_base, chave, "
         "resposta, username, data) VALUES (1, 2, 522, 'A', 'SOLICITANTE_ENVIO', sysdate())");
    // Lists orders 521 to 523 under key 1, the same value passed to Abre below.
    for (int k = 0; k < 3; ++k)
        vex::platform::Database::Find(QStringLiteral("Data_Base"))
            ->Exec(QStringLiteral("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (1, %1)")
                       .arg(521 + k));
    RelatorioOrdemCompra relatorio;
    relatorio.Abre(vex::platform::Variant(0), vex::platform::Variant(0), 1,
                   vex::platform::Variant(2024), vex::platform::Variant(52));
    QStringList paginas = Paginas(relatorio.ppReport1->Produce());
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("|1|1,00|UN|1|MATERIAL A|")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("|2|1,00|UN|2|MATERIAL B|")));
    // The row count starts again at 1 for the second order; carried on from the first page it
    // would be 3.
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("|1|1,00|UN|1|MATERIAL A|")));
    // The label follows each order's currency: plain for 1, "USD" for 2 and "GS" for 3.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("|Total:|")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("|Total USD:|")));
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("|Total GS:|")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Gerente")));
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("Gerente")));
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("SOLICITANTE DO ENVIO (SOLICITANTE_ENVIO)")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Solicitação:")));

    Exec("UPDATE orbeq.config_orbeq SET codigo_pais_empresa = 5860");
    // The same report is produced again without a new Abre, so the country code has to be read at
    // each production.
    paginas = Paginas(relatorio.ppReport1->Produce());
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Solicitação:")));
}

// The order's ICMS is summed before rounding: three items of 0,005 give 0,015, not 0,03.
TEST_F(EnvioOrdem, TotalsSumTheTaxBeforeRounding)
{
    ProcessoAprovado(53, {OrdemEnvio{1, "I", 1, {"0.10", "0.10", "0.10"}}});
    // 5% of 0,10 is 0,005 per item. Rounded item by item, that would be 0,01 three times, or 0,03.
    Exec("UPDATE orbeq_mat.item_compra SET percentual_icms = 5 WHERE numero_ordem_compra = 531");
    vex::platform::Database::Find(QStringLiteral("Data_Base"))
        ->Exec(QStringLiteral("INSERT INTO orbeq.clausula_in (chave, numero) VALUES (1, 531)"));
    RelatorioOrdemCompra relatorio;
    relatorio.Abre(vex::platform::Variant(2024), vex::platform::Variant(0), 1,
                   vex::platform::Variant(2024), vex::platform::Variant(53));
    const QStringList paginas = Paginas(relatorio.ppReport1->Produce());
    ASSERT_EQ(paginas.size(), 1);
    // The sum of 0,015 is rounded once and prints as 0,02.
    EXPECT_TRUE(
        paginas[0].contains(QStringLiteral("|Sub Total:|0,30|Frete:|10,00|IPI:|0,00|ICMS:|0,02|")))
        << paginas[0].toStdString();
    // 0,30 + 10,00 of freight + 0,00 of IPI + 0,02 of ICMS = 10,32, so the total uses the tax as
    // printed.
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("|Total:|10,32|"))) << paginas[0].toStdString();
}

// A login the attachment connection cannot open raises the server's error on show, and the
// password never shows in it.
TEST_F(EnvioOrdem, AttachmentConnectionFailureHidesThePassword)
{
    ProcessoAprovado(54, {OrdemEnvio{1, "E"}});
    vex::platform::StringList &parametros = sessao->Database().Params;
    QStringList linhas;
    // The old user line is left out so that the new one is the only login name. The session's
    // connection is already open and keeps serving the list; only a connection opened later tries
    // the new login.
    for (const QString &linha : parametros)
        if (!linha.startsWith(QLatin1String("USER NAME=")))
            linhas << linha;
    linhas << QStringLiteral("USER NAME=NINGUEM_ENVIO")
           << QStringLiteral("PASSWORD=segredo-de-teste-42");
    parametros = linhas;
    AbreLista();
    MarcaSomente({"ckbAprovado", "ckbLiberadoAprovacao", "ckbPendente"});
    VaiPara(54);
    // The form still opens when its attachment connection fails, with that connection closed, and
    // can be left normally.
    dialogs->ExpectModal<Form>([](Form &f) {
        EXPECT_FALSE(f.DBSolicitacao->Connected());
        f.B_Sair->click();
    });
    lista->b_EnviarOrdemCompra->click();
    // An ASSERT, because front() below needs at least one error.
    ASSERT_FALSE(erros.isEmpty());
    // Each message is searched, not just the first, since the password could surface in a later
    // one.
    for (const QString &erro : erros)
        EXPECT_FALSE(erro.contains(QStringLiteral("segredo-de-teste-42"))) << erro.toStdString();
    // The login's name in the first message shows that the failure came from the changed
    // parameters and not from something else.
    EXPECT_TRUE(erros.front().contains(QStringLiteral("NINGUEM_ENVIO")))
        << erros.front().toStdString();
}

// A connection lost before "Enviar O.C." fails the sending form's opening and the list's refresh
// that follows it: the user is told of the first failure once, and the program goes on.
TEST_F(EnvioOrdem, LostConnectionIsReportedOnce)
{
    ProcessoAprovado(56, {OrdemEnvio{1, "E"}});
    AbreLista();
    MarcaSomente({"ckbAprovado", "ckbLiberadoAprovacao", "ckbPendente"});
    VaiPara(56);
    // The administrator's connection ends the server process behind the session's connection. This
    // comes after the list is loaded and positioned, which need that connection; the client meets
    // the loss at its next statement, during the click.
    SuiteDatabase::Get().Admin().Exec("SELECT pg_terminate_backend(" +
                                      std::to_string(PQbackendPID(sessao->Conexao().get())) + ")");
    // No modal form is expected, because the opening fails before the form is shown.
    lista->b_EnviarOrdemCompra->click();
    ASSERT_EQ(erros.size(), 1) << erros.join('\n').toStdString();
    // The global pointer must be null again, so that nothing goes on using a form that never
    // finished opening.
    EXPECT_EQ(F_CotacaoCompraEnviarOrdemCompra, nullptr);
}

// In Spanish the screen and the document follow the language, but for the three texts the screen
// always shows in Portuguese.
TEST_F(EnvioOrdem, SpanishTexts)
{
    ProcessoAprovado(55, {OrdemEnvio{1, "I"}});
    // Set before the form and its report are created, so both are built in Spanish.
    vex::platform::Application::Instance().Language().SetActiveLanguage(
        vex::platform::LangDispatcher::Spanish);
    QStringList paginas;
    ComEnvio(55, [&](Form &f) {
        EXPECT_EQ(f.b_SelecionarTodos->text(), "Se&leccionar Todo");
        EXPECT_EQ(f.B_Sair->text(), "&Salir");
        EXPECT_EQ(f.DBTVFornecedor->Column(1).Caption(), "Proveedor");
        EXPECT_EQ(f.DBTVFornecedor->Column(2).Caption(), "Formato Envio");
        // The hint and the menu entry below are two of the texts that stay in Portuguese, even
        // though the button itself reads "&Salir".
        EXPECT_EQ(f.B_Sair->toolTip(), "Fechar a tela");
        EXPECT_EQ(f.Sair1->text(), "&Sair");
        dialogs->ExpectModal<TF_Preview>([&](TF_Preview &p) {
            p.ppViewer1->Generate();
            paginas = Paginas(p.ppViewer1->Model());
            p.B_Sair->click();
        });
        f.b_Enviar->click();
    });
    ASSERT_EQ(paginas.size(), 1);
    // The bars on both sides require the whole item to be in Spanish, not just a word within a
    // longer text.
    for (const char *texto : {"|Orden de Compra N º|", "|Proveedor:|", "|Forma de Pago:|",
                              "|Torvane - Sistemas Corporativos|", "|Solicitud:|"})
        EXPECT_TRUE(paginas[0].contains(QString::fromUtf8(texto))) << texto;
}

} // namespace
