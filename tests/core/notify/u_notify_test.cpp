// The text routines of the queue writer: the address check, file sizes, placeholder replacement
// and the checks made before anything is queued.
#include "core/notify/u_notify.h"

#include "platform/db/format.h"
#include "platform/ui/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vex::platform::Message;
using vex::platform::ScriptedDialogs;
using vex::platform::Variant;

namespace {

// Every rule of the address check, on each side of its limit.
TEST(ValidaEmailTest, AcceptsOnlyWellFormedAddresses)
{
    const struct {
        const char *rotulo;
        const char *email;
        bool valido;
    } casos[] = {
        {"plain address", "ana@exemplo.com", true},
        {"exactly 8 characters", "ab@c.com", true},
        {"7 characters, well formed", "a@b.com", false},
        {"empty", "", false},
        {"several dots", "ana.maria@exemplo.com.br", true},
        {"upper case", "ANA@EXEMPLO.COM", true},
        {"a blank inside is not refused", "ana maria@exemplo.com", true},
        {"no at sign", "ana.exemplo.com", false},
        {"two at signs", "ana@maria@exemplo.com", false},
        {"no dot", "ana@exemplocom", false},
        {"starts with a dot", ".ana@exemplo.com", false},
        {"ends with a dot", "ana@exemplo.com.", false},
        {"starts with the at sign", "@anaexemplo.com", false},
        {"ends with the at sign", "anaexemplo.com@", false},
        {"dot right before the at sign", "ana.@exemplo.com", false},
        {"dot right after the at sign", "ana@.exemplo.com", false},
        {"accented letter", "joão@exemplo.com", false},
        {"accented capital", "JOÃO@EXEMPLO.COM", false},
        {"c cedilla", "conceição@exemplo.com", false},
        {"asterisk", "ana*@exemplo.com", false},
        {"semicolon", "ana;@exemplo.com", false},
        {"colon", "ana:x@exemplo.com", false},
        {"slash", "ana/x@exemplo.com", false},
        {"backslash", "ana\\x@exemplo.com", false},
        {"bar", "ana|x@exemplo.com", false},
        {"hash", "ana#1@exemplo.com", false},
        {"plus", "ana+1@exemplo.com", false},
        {"parenthesis", "ana(1)@exemplo.com", false},
        {"brackets", "ana[1]@exemplo.com", false},
        {"angle brackets", "<ana@exemplo.com>", false},
        {"section sign", "ana§@exemplo.com", false},
        {"ordinal", "anaº@exemplo.com", false},
        {"superscript", "ana²@exemplo.com", false},
        {"acute accent", "ana´s@exemplo.com", false},
        {"small tilde", "ana˜s@exemplo.com", false},
    };
    // The expectation does not stop the loop, so one run reports every row that fails, each under
    // its label.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // The literals hold UTF-8, so they must be decoded as such. Read as Latin-1, the "ã" of
        // "joão" would become two other characters and the row would no longer test the accented
        // letter.
        EXPECT_EQ(ValidaEmail(QString::fromUtf8(caso.email)), caso.valido);
    }
}

// Each unit up to and including its limit; one byte more moves to the next unit.
TEST(TamanhoArquivoTest, FormatsBytesKbMbAndGbAtTheirLimits)
{
    // The value is divided by 1024 per unit and cut to two decimals without trailing zeros: 1536 /
    // 1024 gives "1,5", 1126 / 1024 = 1.0996 gives "1,1", and 1025 / 1024 = 1.00098 gives plain
    // "1". A limit itself stays in the smaller unit, hence "1024 Kb" for 1048576. The comma comes
    // from the process's format settings, so these rows depend on nobody having left another
    // separator there.
    const struct {
        const char *rotulo;
        // 64 bits are needed for the last size, 5368709120 + 536870912 = 5905580032, which is 5.5
        // times 1073741824 and does not fit in 32 bits.
        long long bytes;
        const char *texto;
    } casos[] = {
        {"one byte", 1, "1 bytes"},
        {"1024 bytes stay bytes", 1024, "1024 bytes"},
        {"1025 bytes are 1 Kb", 1025, "1 Kb"},
        {"a fraction of Kb", 1536, "1,5 Kb"},
        {"two decimals at most", 1126, "1,1 Kb"},
        {"1 MiB stays Kb", 1048576, "1024 Kb"},
        {"1 MiB + 1 is Mb", 1048577, "1 Mb"},
        {"a fraction of Mb", 2621440, "2,5 Mb"},
        {"1 GiB stays Mb", 1073741824, "1024 Mb"},
        {"1 GiB + 1 is Gb", 1073741825, "1 Gb"},
        {"beyond 4 GiB", 5368709120LL + 536870912LL, "5,5 Gb"},
        {"a file that is not there", -1, "-1 bytes"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // The -1 row goes through the same formatting as a real size: the function makes no
        // special case of it and answers "-1 bytes".
        EXPECT_EQ(FormataTamanhoArquivo(caso.bytes), QString::fromUtf8(caso.texto));
    }
}

// The separator follows the process's settings.
TEST(TamanhoArquivoTest, UsesTheProcesssDecimalSeparator)
{
    // Bound by reference, so the assignment below changes the settings that the formatting reads;
    // a copy would leave the comma in place.
    auto &formato = vex::platform::ProcessFormat();
    const QChar anterior = formato.DecimalSeparator;
    formato.DecimalSeparator = u'.';
    const QString texto = FormataTamanhoArquivo(1536);
    // Put back before the check, since the settings are shared by the whole process and the table
    // of sizes expects a comma.
    formato.DecimalSeparator = anterior;
    EXPECT_EQ(texto, "1.5 Kb");
}

// The size is read from the file itself; a missing file or a folder has none.
TEST(TamanhoArquivoTest, ReadsTheSizeOfTheFile)
{
    // The folder and its files are removed when this object goes out of scope, so it must outlive
    // every size check below.
    QTemporaryDir pasta;
    // Writes a file of exactly the given number of bytes and returns its path. The QFile is closed
    // as the lambda returns, which flushes its buffer; the full size is therefore on disk before
    // anyone asks for it.
    const auto arquivo = [&](const char *nome, int bytes) {
        const QString caminho = QDir(pasta.path()).filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        // An ASSERT would not compile here, because it returns nothing and the lambda has to
        // return a path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
        return caminho;
    };
    const QString kb = arquivo("exato.bin", 1024);
    const QString maior = arquivo("maior.bin", 1025);
    EXPECT_EQ(TamanhoArquivoBytes(kb), 1024);
    EXPECT_EQ(getTamanhoArquivoFormatado(kb), "1024 bytes");
    EXPECT_EQ(getTamanhoArquivoFormatado(maior), "1 Kb");
    // A path without a file answers -1 rather than 0, which is the size of an empty file.
    EXPECT_EQ(TamanhoArquivoBytes(QDir(pasta.path()).filePath("nada.pdf")), -1);
    EXPECT_EQ(TamanhoArquivoBytes(pasta.path()), -1);
}

// Placeholders are replaced wherever they stand and in any case; the rest stays as written.
TEST(SubstituiVariavelMensagemTest, ReplacesEveryPlaceholderOfTheTags)
{
    // Tags are applied one after another, each to the text left by the one before. With <A> =
    // "<B>" followed by <B> = "2", "<A>" becomes "<B>" and then "2"; in the reverse order the <B>
    // pass finds nothing and "<B>" remains. Within one pass the inserted value is not searched
    // again, otherwise <A> = "<A><A>" would never end.
    const struct {
        const char *rotulo;
        // A vector keeps the order in which the tags are given, and two rows depend on it.
        std::vector<TTag> tags;
        const char *texto;
        const char *esperado;
    } casos[] = {
        {"placeholder in lower case",
         {{"<NUMERO_PROCESSO>", Variant(15)}},
         "Processo <numero_processo>",
         "Processo 15"},
        {"every occurrence",
         {{"<FORNECEDOR>", Variant("ALFA")}},
         "<Fornecedor>: caro <FORNECEDOR>, <fornecedor>",
         "ALFA: caro ALFA, ALFA"},
        {"other text and unknown placeholders stay",
         {{"<A>", Variant("1")}},
         "<A> <B> <a",
         "1 <B> <a"},
        {"a later tag acts on an earlier tag's value",
         {{"<A>", Variant("<B>")}, {"<B>", Variant("2")}},
         "<A>",
         "2"},
        {"an earlier tag never sees a later tag's value",
         {{"<B>", Variant("2")}, {"<A>", Variant("<B>")}},
         "<A>",
         "<B>"},
        {"a value holding its own placeholder is put once",
         {{"<A>", Variant("<A><A>")}},
         "x<A>x",
         "x<A><A>x"},
        {"a Null value removes the placeholder", {{"<A>", Variant()}}, "[<A>]", "[]"},
        {"an empty placeholder changes nothing", {{"", Variant("x")}}, "abc", "abc"},
        {"no tags", {}, "Texto <A>", "Texto <A>"},
        {"line breaks are kept",
         {{"<A>", Variant("1")}},
         "linha <A>\r\nlinha 2",
         "linha 1\r\nlinha 2"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        EXPECT_EQ(SubstituiVariavelMensagem(caso.tags, QString::fromUtf8(caso.texto)),
                  QString::fromUtf8(caso.esperado));
    }
}

// Builds a notification that passes every check, so a test can spoil one field and know which
// fault it caused. The caller owns the result and moves it into the list.
std::unique_ptr<TNotificacoes> NotificacaoValida(const char *chave, const char *nome)
{
    auto notificacao = std::make_unique<TNotificacoes>();
    notificacao->chave = QString::fromUtf8(chave);
    notificacao->nome = QString::fromUtf8(nome);
    notificacao->mensagem = "Segue a cotação.";
    notificacao->remetente = "compras@empresa.com.br";
    notificacao->assunto = "Cotação 15";
    // Two addresses joined by a semicolon, so the valid case also covers a field with more than
    // one.
    notificacao->destinatario = "vendas@alfa.com.br;comercial@alfa.com.br";
    return notificacao;
}

// The checks run in a fixed order and stop at the first fault, naming the recipient by key and
// name; nothing else is shown.
TEST(ValidarListaDeEmailTest, StopsAtTheFirstFaultWithItsMessage)
{
    // Rows with a single fault fix each message; the rows with two faults fix the order, which is
    // text, sender, subject, address. An empty address field and a malformed one have different
    // messages, and a trailing semicolon counts as malformed.
    const struct {
        const char *rotulo;
        // Takes the notification by reference, so the change reaches the element held by the list.
        std::function<void(TNotificacoes &)> estraga;
        const char *mensagem;
    } casos[] = {
        {"blank text", [](TNotificacoes &n) { n.mensagem = " \r\n "; },
         "É Necessário Informar uma Mensagem para a Entidade: 32 - BETA LTDA!"},
        {"no sender", [](TNotificacoes &n) { n.remetente.clear(); },
         "É Necessário Informar o Remetente para a Entidade: 32 - BETA LTDA!"},
        {"no subject", [](TNotificacoes &n) { n.assunto.clear(); },
         "É Necessário Informar o Assunto para a Entidade: 32 - BETA LTDA!"},
        {"no address", [](TNotificacoes &n) { n.destinatario.clear(); },
         "É Necessário informar o Email para a Entidade: 32 - BETA LTDA!"},
        {"a trailing semicolon", [](TNotificacoes &n) { n.destinatario = "vendas@beta.com.br;"; },
         "Email Inválido para a Entidade: 32 - BETA LTDA!"},
        {"one bad address of two",
         [](TNotificacoes &n) { n.destinatario = "vendas@beta.com.br;a@b.com"; },
         "Email Inválido para a Entidade: 32 - BETA LTDA!"},
        {"the text is checked before the sender",
         [](TNotificacoes &n) {
             // Both fields are empty, and the message about the text shows that it is looked at
             // first.
             n.mensagem.clear();
             n.remetente.clear();
         },
         "É Necessário Informar uma Mensagem para a Entidade: 32 - BETA LTDA!"},
        {"the address is checked last",
         [](TNotificacoes &n) {
             // "errado" has no at sign and would be refused, but the missing subject is reported
             // instead.
             n.destinatario = "errado";
             n.assunto.clear();
         },
         "É Necessário Informar o Assunto para a Entidade: 32 - BETA LTDA!"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // Built anew for each row, so the damage done by one does not carry over to the next.
        TListaNotificacoes lista;
        lista.push_back(NotificacaoValida("31", "ALFA LTDA"));
        lista.push_back(NotificacaoValida("32", "BETA LTDA"));
        lista.push_back(NotificacaoValida("33", "GAMA LTDA"));
        // The middle entry is spoiled: the valid one before it shows that the check goes on past
        // good recipients, and the message must name 32, not 31 or 33.
        caso.estraga(*lista[1]);
        // The third recipient is faulty too, but only the first fault is shown.
        lista[2]->assunto.clear();
        ScriptedDialogs dialogs;
        // Registered before the call, because the warning is raised while the list is being
        // checked.
        dialogs.Expect(Message::Warning, QString::fromUtf8(caso.mensagem));
        EXPECT_FALSE(validarListaDeEmail(lista));
    }
}

// A list without faults passes silently; a blank inside an address is no fault.
TEST(ValidarListaDeEmailTest, PassesAValidListWithoutAMessage)
{
    TListaNotificacoes lista;
    lista.push_back(NotificacaoValida("31", "ALFA LTDA"));
    lista.push_back(NotificacaoValida("32", "BETA LTDA"));
    lista[1]->destinatario = "joao silva@beta.com.br";
    // No message is scripted, as none should appear.
    ScriptedDialogs dialogs;
    EXPECT_TRUE(validarListaDeEmail(lista));
}

// Each recipient gets the attachments of every recipient and its own, in list order.
TEST(TNotificacoesTest, ChoosesTheAttachmentsOfTheRecipient)
{
    // An idEntidade of 0 marks an attachment meant for every recipient.
    const auto anexo = [](const char *nome, long long idEntidade) {
        auto a = std::make_shared<TAnexo>();
        a->nomeArquivo = QString::fromUtf8(nome);
        a->idEntidade = idEntidade;
        return a;
    };
    // Entidade is used without being assigned, so the notification must create it itself.
    TNotificacoes notificacao;
    notificacao.Entidade->idEntidade = 7;
    // For entity 7 the filter keeps both 7s and the 0, drops the 8, and joins the names with "; "
    // and no trailing separator.
    notificacao.ListaAnexos = {anexo("proprio.pdf", 7), anexo("outro.pdf", 8),
                               anexo("geral.pdf", 0), anexo("segundo.xls", 7)};
    EXPECT_EQ(notificacao.NomesAnexosDoDestinatario(), "proprio.pdf; geral.pdf; segundo.xls");

    // The names are worked out on each call from the current entity: with 9 no attachment of its
    // own matches and just the shared one is left.
    notificacao.Entidade->idEntidade = 9;
    EXPECT_EQ(notificacao.NomesAnexosDoDestinatario(), "geral.pdf");
    notificacao.ListaAnexos.clear();
    EXPECT_EQ(notificacao.NomesAnexosDoDestinatario(), "");
}

} // namespace
