/*
 * Narrows a notification's attachments to those its recipient receives and fills the attachment
 * tag from that same selection, so the names in the text match it.
 */
#include "platform/notify/tnotificacoes.h"

TNotificacoes::TNotificacoes() : Entidade(std::make_shared<TEntidade>()) {}

TListaAnexos TNotificacoes::AnexosDoDestinatario() const
{
    // Without a party the id is 0, so only attachments meant for everyone match.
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

std::vector<TTag> TNotificacoes::TagsDoDestinatario() const
{
    std::vector<TTag> tags;
    if (Entidade)
        tags = Entidade->ListaTags;
    for (TTag &tag : tags) {
        // Only tags already in the list are filled; none is added.
        if (tag.variavel.compare(QLatin1String("<LISTA_ANEXO>"), Qt::CaseInsensitive) == 0)
            tag.valor = NomesAnexosDoDestinatario();
    }
    return tags;
}
