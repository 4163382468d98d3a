#pragma once
// One e-mail to be queued for one recipient: what the queue row holds, the attachments offered to
// it and the recipient party with its tags.
#include "platform/notify/tanexo.h"
#include "platform/notify/tentidade.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TNotificacoes {
public:
    // Starts with no attachment and an empty recipient party.
    TNotificacoes();

    QString chave;        // the key of the business row, as text
    QString tabela;       // the business table, "ORBEQ_MAT.PROCESSO_COMPRA"
    QString remetente;    // the sender address
    QString destinatario; // the recipient addresses, separated by ";"
    QString assunto;
    QString mensagem;
    QString nome; // the recipient's name, for messages
    long long codigoEmpresa = 0;
    int idProcesso = 0; // the notification process: 1 financial, 2 purchasing
    TListaAnexos ListaAnexos;
    std::shared_ptr<TEntidade> Entidade;

    // The attachments this recipient receives, in list order: those of every recipient (0) and
    // those of its own party.
    TListaAnexos AnexosDoDestinatario() const;
    // Their file names joined by "; ".
    QString NomesAnexosDoDestinatario() const;
    // The recipient's tags, with "<LISTA_ANEXO>" (any case) holding the names of the files it
    // receives. The party is left as it was: it may be shared by several notifications.
    std::vector<TTag> TagsDoDestinatario() const;
};

using TListaNotificacoes = std::vector<std::unique_ptr<TNotificacoes>>;
