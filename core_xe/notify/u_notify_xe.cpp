/*
 * Writes each message of a list, with its attached files, into the notification tables. The
 * constructor prepares two insert statements that are reused with new parameters for each row.
 * notificar walks the list and GravaNotificacao handles one message: it draws the id, gathers tags
 * and attachments, then runs both inserts inside one unit of work. The remaining methods pass on
 * to free functions of the same names.
 */
#include "core_xe/notify/u_notify_xe.h"

#include "core_xe/routines/u_orbeq7.h"
#include "core_xe/shell/tglobal_library.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/notify/gravacao_unidade.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog_service.h"

#include <QFile>

using namespace vex::platform;

namespace {

// Reads the whole file into memory. A file that cannot be opened raises, and as the call is made
// inside the unit, the message's own row is undone with it.
QByteArray LeArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\". %2")
                            .arg(caminho, arquivo.errorString()));
    return arquivo.readAll();
}

} // namespace

TF_NotifyXE::TF_NotifyXE(QWidget *owner) : TCF_Single_FormXE(owner)
{
    setObjectName(QStringLiteral("F_NotifyXE"));
    qryNotificacao = new Query(this);
    qryNotificacao->setObjectName(QStringLiteral("qryNotificacao"));
    qryNotificacao->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    // The creation date is the day, without the time.
    qryNotificacao->SQL.SetText(QStringLiteral(R"(
insert into orbeq.notificacao
  (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo,
   remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa)
values
  (:id_notificacao, :id_processo_notificacao, trunc(sysdate()), trim(session_user), 'E',
   :remetente, :destinatario, :assunto, :mensagem, 0, :tabela, :chave, :codigo_empresa)
)"));
    qryAnexo = new Query(this);
    qryAnexo->setObjectName(QStringLiteral("qryAnexo"));
    qryAnexo->SetDatabaseName(QString::fromLatin1(NomeConexaoXE));
    // The attachment's id comes from its sequence within the statement, as no other code here
    // needs it.
    qryAnexo->SQL.SetText(QStringLiteral(R"(
insert into orbeq.notificacao_anexo (id_notificacao_anexo, id_notificacao, anexo, nome_arquivo)
values (nextval('orbeq.sq_notificacao_anexo'), :id_notificacao, :anexo, :nome_arquivo)
)"));
}

bool TF_NotifyXE::notificar(const TListaNotificacoes &pListaNotificacoes)
{
    // Starts false for an empty list. One failure makes the result false for good, but the loop
    // goes on.
    bool todas = !pListaNotificacoes.empty();
    for (const auto &notificacao : pListaNotificacoes) {
        if (!GravaNotificacao(*notificacao))
            todas = false;
    }
    return todas;
}

bool TF_NotifyXE::GravaNotificacao(const TNotificacoes &notificacao)
{
    // Drawn before the insert because the attachment rows must carry the same id. It stands
    // outside the try, so a failure here leaves through notificar and stops the list.
    const auto id = static_cast<long long>(ProximoSequencial("ORBEQ.SQ_NOTIFICACAO"));
    const std::vector<TTag> tags = notificacao.TagsDoDestinatario();
    const TListaAnexos anexos = notificacao.AnexosDoDestinatario();
    // Names the step in progress, so the handler below can tell a failed message from a failed
    // attachment.
    QString erro = QStringLiteral("Erro ao gerar Notificação. Erro: ");
    try {
        GravaEmUnidade(ConexaoXE(), QStringLiteral("grava_notificacao_xe"), [&] {
            // Set again at the start of the body, so that a repeated run would not begin with the
            // attachment's text.
            erro = QStringLiteral("Erro ao gerar Notificação. Erro: ");
            qryNotificacao->ParamByName("id_notificacao").SetAsInteger(id);
            qryNotificacao->ParamByName("id_processo_notificacao")
                .SetAsInteger(notificacao.idProcesso);
            qryNotificacao->ParamByName("remetente").SetAsString(notificacao.remetente);
            qryNotificacao->ParamByName("destinatario").SetAsString(notificacao.destinatario);
            // Tags are replaced in the subject as well as in the message text, and the stored row
            // holds the finished texts.
            qryNotificacao->ParamByName("assunto").SetAsString(
                ::SubstituiVariavelMensagem(tags, notificacao.assunto));
            qryNotificacao->ParamByName("mensagem")
                .SetAsString(::SubstituiVariavelMensagem(tags, notificacao.mensagem));
            qryNotificacao->ParamByName("tabela").SetAsString(notificacao.tabela);
            qryNotificacao->ParamByName("chave").SetAsString(notificacao.chave);
            qryNotificacao->ParamByName("codigo_empresa").SetAsInteger(notificacao.codigoEmpresa);
            qryNotificacao->ExecSQL();
            // From here on a failure concerns an attachment: a missing file shows this text
            // followed by LeArquivo's reason.
            erro = QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ");
            for (const auto &anexo : anexos) {
                qryAnexo->ParamByName("id_notificacao").SetAsInteger(id);
                qryAnexo->ParamByName("anexo").SetAsBlob(LeArquivo(anexo->caminhoArquivo));
                qryAnexo->ParamByName("nome_arquivo").SetAsString(anexo->nomeArquivo);
                qryAnexo->ExecSQL();
            }
        });
        return true;
    } catch (const std::exception &falha) {
        // The dialog opens after the unit has ended, so no transaction of this message waits for
        // the user.
        Dialogs().Error(erro + ExceptionMessage(falha));
        return false;
    }
}

QString TF_NotifyXE::SubstituiVariavelMensagem(const std::vector<TTag> &ListaTags,
                                               const QString &mensagemOriginal) const
{
    // The leading :: is required: without it the name would find this method and call itself
    // without end. The two methods below need it for the same reason.
    return ::SubstituiVariavelMensagem(ListaTags, mensagemOriginal);
}

long long TF_NotifyXE::TamanhoArquivoBytes(const QString &arquivo) const
{
    return ::TamanhoArquivoBytes(arquivo);
}

QString TF_NotifyXE::getTamanhoArquivoFormatado(const QString &Caminho) const
{
    return ::getTamanhoArquivoFormatado(Caminho);
}
