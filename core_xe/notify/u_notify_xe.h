#pragma once
// The notification queue writer of the second library. E-mails are not sent here: each message
// becomes a row of ORBEQ.NOTIFICACAO, with its attached files as rows of ORBEQ.NOTIFICACAO_ANEXO,
// which a separate sending program delivers. The form holds its two statements; it is never shown.
#include "core_xe/bases/tcf_single_form_xe.h"
#include "platform/notify/tamanho_arquivo.h"
#include "platform/notify/tnotificacoes.h"

namespace vex::platform {
class Query;
} // namespace vex::platform

class TF_NotifyXE : public TCF_Single_FormXE {
    Q_OBJECT
public:
    explicit TF_NotifyXE(QWidget *owner = nullptr);

    // components
    vex::platform::Query *qryNotificacao;
    vex::platform::Query *qryAnexo;

    // Queues the messages in list order. A message and its attachments (those of every recipient
    // and those of its own party) are written together as one unit: committed at once with no
    // transaction open, or under a savepoint of the caller's transaction, never committing it. A
    // failure shows "Erro ao gerar Notificação. Erro: " or "Erro ao gerar Anexo Notificação. Erro:
    // " with the reason, leaves nothing of that message, and the next message goes on. True only
    // when every message was queued; false for an empty list. A failure to draw a message's id
    // raises out and the rest is not queued.
    bool notificar(const TListaNotificacoes &pListaNotificacoes);

    QString SubstituiVariavelMensagem(const std::vector<TTag> &ListaTags,
                                      const QString &mensagemOriginal) const;
    long long TamanhoArquivoBytes(const QString &arquivo) const;
    QString getTamanhoArquivoFormatado(const QString &Caminho) const;

private:
    bool GravaNotificacao(const TNotificacoes &notificacao);
};
