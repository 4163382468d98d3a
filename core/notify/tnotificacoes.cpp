/*
 * Narrows a notification's attachment list to the ones its own recipient gets, and builds the
 * joined text of file names from that same filtered list.
 */
#include "core/notify/tnotificacoes.h"

TNotificacoes::TNotificacoes() : Entidade(std::make_shared<TEntidade>()) {}

TListaAnexos TNotificacoes::AnexosDoDestinatario() const
{
    // Without a party the id is 0, so only attachments marked for everyone pass.
    const long long idEntidade = Entidade ? Entidade->idEntidade : 0;
    TListaAnexos anexos;
    for (const auto &anexo : ListaAnexos) {
        if (anexo->idEntidade == 0 || anexo->idEntidade == idEntidade)
            anexos.push_back(anexo);
    }
    return anexos;
}

QString TNotificacoes::NomesAnexosDoDestinatario() const
{
    QStringList nomes;
    for (const auto &anexo : AnexosDoDestinatario())
        nomes << anexo->nomeArquivo;
    return nomes.join(QStringLiteral("; "));
}
