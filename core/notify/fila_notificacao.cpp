// The queue writer: one ORBEQ.NOTIFICACAO row per notification, with one ORBEQ.NOTIFICACAO_ANEXO
// row per attached file, each notification written and committed together with its attachments.
#include "platform/notify/gravacao_unidade.h"
#include "core/notify/u_notify.h"
#include "core/routines/sessao_biblioteca.h"
#include "core/routines/u_orbeq.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/dialog_service.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using vex::platform::Database;
using vex::platform::Dialogs;
using vex::platform::Variant;

namespace {

// The id is a parameter and not drawn inside the insert, because the attachment rows need the same
// number. Every row starts with enviado at 0.
const QString InsereNotificacao = QStringLiteral(R"(
insert into orbeq.notificacao
  (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo,
   remetente, destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa)
values
  (:id_notificacao, :id_processo_notificacao, sysdate(), trim(session_user), 'E',
   :remetente, :destinatario, :assunto, :mensagem, 0, :tabela, :chave, :codigo_empresa)
)");

const QString InsereAnexo = QStringLiteral(R"(
insert into orbeq.notificacao_anexo (id_notificacao_anexo, id_notificacao, anexo, nome_arquivo)
values (nextval('orbeq.sq_notificacao_anexo'), :id_notificacao, :anexo, :nome_arquivo)
)");

const QString ErroNotificacao = QStringLiteral("Erro ao gerar Notificação. Erro: ");
const QString ErroAnexo = QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ");

// Reads the whole file into memory. A file that cannot be opened raises an exception, which
// GravaNotificacao reports as an attachment error.
QByteArray LeArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw vex::platform::Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\". %2")
                                           .arg(caminho, arquivo.errorString()));
    }
    return arquivo.readAll();
}

// Writes one notification with its attachments and turns a failure of that work into a message and
// false, so the caller can go on with the next one.
bool GravaNotificacao(Database &sessao, const TNotificacoes &notificacao)
{
    const std::vector<TTag> tags = notificacao.TagsDoDestinatario();
    const TListaAnexos anexos = notificacao.AnexosDoDestinatario();
    // Declared outside the try so that the catch block can see it. It names the step in progress
    // and changes as the work moves on.
    QString erro = ErroNotificacao;
    try {
        GravaEmUnidade(sessao, QStringLiteral("grava_notificacao"), [&] {
            erro = ErroNotificacao;
            const auto id = static_cast<long long>(ProximoSequencial("ORBEQ.SQ_NOTIFICACAO"));
            sessao.Exec(InsereNotificacao,
                        {Variant(id), Variant(notificacao.idProcesso),
                         Variant(notificacao.remetente), Variant(notificacao.destinatario),
                         Variant(SubstituiVariavelMensagem(tags, notificacao.assunto)),
                         Variant(SubstituiVariavelMensagem(tags, notificacao.mensagem)),
                         Variant(notificacao.tabela), Variant(notificacao.chave),
                         Variant(notificacao.codigoEmpresa)});
            // From here a failure concerns an attachment, whether in reading the file or in the
            // insert.
            erro = ErroAnexo;
            for (const auto &anexo : anexos) {
                sessao.Exec(InsereAnexo,
                            {Variant(id), Variant::Blob(LeArquivo(anexo->caminhoArquivo)),
                             Variant(QFileInfo(anexo->caminhoArquivo).fileName())});
            }
            // The attachments are done, so an error while the unit of work is being finished is
            // again reported as one of the notification.
            erro = ErroNotificacao;
        });
        return true;
    } catch (const std::exception &falha) {
        Dialogs().Error(erro + vex::platform::ExceptionMessage(falha));
        return false;
    }
}

} // namespace

// Returns one flag per notification in the order of the list; TF_Notify pairs the two by index. A
// notification that fails does not stop the following ones. The list must not hold null pointers.
std::vector<bool> GravaFilaNotificacoes(const TListaNotificacoes &pListaNotificacoes)
{
    Database &sessao = SessaoBiblioteca();
    std::vector<bool> gravadas;
    gravadas.reserve(pListaNotificacoes.size());
    for (const auto &notificacao : pListaNotificacoes)
        gravadas.push_back(GravaNotificacao(sessao, *notificacao));
    return gravadas;
}

// True when each notification was stored, and also for an empty list, as std::all_of finds nothing
// that failed.
bool notificar(const TListaNotificacoes &pListaNotificacoes)
{
    const std::vector<bool> gravadas = GravaFilaNotificacoes(pListaNotificacoes);
    return std::all_of(gravadas.begin(), gravadas.end(), [](bool gravada) { return gravada; });
}
