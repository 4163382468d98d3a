#pragma once
// The notification queue writer and its text routines. E-mails are not sent here: each one
// becomes a row of ORBEQ.NOTIFICACAO, and each attached file a row of ORBEQ.NOTIFICACAO_ANEXO,
// which a separate sending program delivers.
#include "core/notify/tnotificacoes.h"
#include "core/notify/ttag.h"
#include "platform/notify/tamanho_arquivo.h"

#include <QString>

#include <vector>

// The e-mail type of a party's addresses that belongs to a notification process: "FI" for 1
// (financial), "CP" for 2 (purchasing), empty for any other.
QString TipoEmailProcesso(int idProcesso);

// True for an address of at least 8 characters with exactly one at sign and at least one dot,
// neither starting nor ending with a dot or the at sign, without a dot right beside the at sign,
// and without accented letters or any of the characters * ; : / \ | # $ % & § ! ( ) [ ] { } < >
// ˜ ˆ ´ ª º + ¹ ² ³. Blanks are not refused.
bool ValidaEmail(const QString &Email);

// Checks the notifications in order and stops at the first fault with a warning: no text, no
// sender, no subject, no recipient address, or an address (of those separated by ";") that fails
// ValidaEmail. True when every notification passes.
bool validarListaDeEmail(const TListaNotificacoes &pListaNotificacoes);

// Queues the notifications in list order and tells, for each, whether it was queued. A
// notification and its attachments are written as one unit: with no transaction open they commit
// together; inside the caller's transaction they join it under a savepoint, so that a failure
// undoes only that notification. A failure shows "Erro ao gerar Notificação. Erro: " or "Erro ao
// gerar Anexo Notificação. Erro: " with the reason, leaves nothing of that notification, and the
// writer goes on with the next one.
std::vector<bool> GravaFilaNotificacoes(const TListaNotificacoes &pListaNotificacoes);

// Queues the notifications (GravaFilaNotificacoes); true when every one of them was queued.
bool notificar(const TListaNotificacoes &pListaNotificacoes);
