/*
 * Gives the e-mail type of a process and vets notifications before they are queued.
 * validarListaDeEmail walks the list and asks FalhaDaNotificacao for each one's first fault; that
 * function in turn runs ValidaEmail on the addresses. An empty text means no fault, and the first
 * non-empty one is shown and ends the walk.
 */
#include "core/notify/u_notify.h"

#include "platform/ui/dialog_service.h"


using vex::platform::Dialogs;

QString TipoEmailProcesso(int idProcesso)
{
    switch (idProcesso) {
    case 1:
        return QStringLiteral("FI");
    case 2:
        return QStringLiteral("CP");
    default:
        return QString();
    }
}

bool ValidaEmail(const QString &Email)
{
    static const QString Proibidos =
        QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    const QChar arroba = u'@';
    const QChar ponto = u'.';
    // The size test also guards front() and back() below, which need a non-empty text.
    if (Email.size() < 8 || Email.count(arroba) != 1 || !Email.contains(ponto))
        return false;
    for (const QChar ponta : {Email.front(), Email.back()}) {
        if (ponta == ponto || ponta == arroba)
            return false;
    }
    const qsizetype posicao = Email.indexOf(arroba);
    if (Email.at(posicao - 1) == ponto || Email.at(posicao + 1) == ponto)
        return false;
    for (const QChar caractere : Email) {
        if (Proibidos.contains(caractere))
            return false;
    }
    return true;
}

namespace {

// The first fault of one notification, or an empty text.
QString FalhaDaNotificacao(const TNotificacoes &notificacao)
{
    const QString entidade =
        QStringLiteral("para a Entidade: ") + notificacao.chave + " - " + notificacao.nome + "!";
    // The order of these tests decides which message appears when several things are missing.
    if (notificacao.mensagem.trimmed().isEmpty())
        return "É Necessário Informar uma Mensagem " + entidade;
    if (notificacao.remetente.isEmpty())
        return "É Necessário Informar o Remetente " + entidade;
    if (notificacao.assunto.isEmpty())
        return "É Necessário Informar o Assunto " + entidade;
    if (notificacao.destinatario.isEmpty())
        return "É Necessário informar o Email " + entidade;
    // A trailing ";" leaves an empty last address, which fails like any other bad one.
    for (const QString &email : notificacao.destinatario.split(u';')) {
        if (!ValidaEmail(email))
            return "Email Inválido " + entidade;
    }
    return QString();
}

} // namespace

bool validarListaDeEmail(const TListaNotificacoes &pListaNotificacoes)
{
    for (const auto &notificacao : pListaNotificacoes) {
        const QString falha = FalhaDaNotificacao(*notificacao);
        if (!falha.isEmpty()) {
            Dialogs().Warning(falha);
            return false;
        }
    }
    return true;
}
