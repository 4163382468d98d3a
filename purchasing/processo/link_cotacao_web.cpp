#include "purchasing/processo/link_cotacao_web.h"

#include "platform/net/http_client.h"

#include <QUrl>

#include <stdexcept>

const QString MensagemErroPortal =
    QStringLiteral("Erro ao comunicar com o servidor referente ao Processo WEB!");

using vex::platform::HttpClient;
using vex::platform::IsPermittedAddress;

namespace {

// What RFC 3986 lets a link carry: unreserved and reserved characters and percent escapes.
bool CaracterDeLink(QChar c)
{
    if (c.unicode() > 0x7e || c.unicode() <= 0x20)
        return false;
    return c.isLetterOrNumber() || QStringLiteral("-._~:/?#[]@!$&'()*+,;=%").contains(c);
}

} // namespace

PortalCotacao::PortalCotacao() : cliente_(std::make_unique<HttpClient>())
{
    cliente_->AddHeader(QStringLiteral("Accept"), QStringLiteral("text/html, */*"));
    cliente_->AddHeader(QStringLiteral("Content-Type"), QStringLiteral("text/html"));
}

PortalCotacao::~PortalCotacao() = default;

QString PortalCotacao::Link(const QString &UrlCriptografia, const QString &UrlProcessoWeb,
                            const QString &IdCotacaoCompra, const ContaPortal &Conta)
{
    // The participant id is a value, never a part of the address.
    const QUrl url(UrlCriptografia.trimmed() +
                       QString::fromLatin1(QUrl::toPercentEncoding(IdCotacaoCompra)),
                   QUrl::StrictMode);
    // The account's credentials go over https only (plain http only on this machine).
    if (!IsPermittedAddress(url))
        throw std::runtime_error("the portal's address is not an https address");
    if (UrlProcessoWeb.trimmed().isEmpty())
        throw std::runtime_error("the process address of the portal is not set");
    if (!Conta.Configurada())
        throw std::runtime_error("the portal account is not set");
    cliente_->SetBasicAuth(Conta.Usuario, Conta.Senha);
    cliente_->SetTimeoutSeconds(Conta.TempoLimite);
    const vex::platform::HttpResponse resposta = cliente_->Get(url.toString(QUrl::FullyEncoded));
    const QString token = TokenDaResposta(resposta.body);
    // Without a token the link leads to no quotation.
    if (token.isEmpty())
        throw std::runtime_error("the portal's answer holds no token");
    return UrlProcessoWeb.trimmed() + token;
}

QString TokenDaResposta(const QByteArray &Resposta)
{
    const QString texto = QString::fromUtf8(Resposta);
    const QString token = texto.size() > 2 ? texto.mid(1, texto.size() - 2) : QString();
    for (QChar c : token) {
        if (!CaracterDeLink(c))
            throw std::runtime_error("the portal's answer is not a link token");
    }
    return token;
}
