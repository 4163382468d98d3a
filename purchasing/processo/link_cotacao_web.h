#pragma once
// The suppliers' portal call that turns a quotation participant into the web link of its
// quotation: an HTTPS GET of the company's encryption address followed by the participant id,
// with the portal account's basic authentication (plain http only for an address of this
// machine; redirects only to the same host and port). The portal answers with a token enclosed in
// one character on each side; the token completes the company's process address.
#include "purchasing/processo/conta_portal.h"

#include <QString>

#include <memory>

namespace vex::platform {
class HttpClient;
}

// What the user is told when the portal gives no link.
extern const QString MensagemErroPortal;

class PortalCotacao {
public:
    PortalCotacao();
    ~PortalCotacao();
    PortalCotacao(const PortalCotacao &) = delete;
    PortalCotacao &operator=(const PortalCotacao &) = delete;

    // The link UrlProcessoWeb + token. Throws, without sending anything, for an address that is
    // not https (or http to this machine), a missing process address or an account that is not set;
    // and after the call for a network or HTTP error, a time-out, or an answer whose token is
    // empty or not link text. Cookies the portal sets are sent back on later calls of this object.
    QString Link(const QString &UrlCriptografia, const QString &UrlProcessoWeb,
                 const QString &IdCotacaoCompra, const ContaPortal &Conta);

private:
    std::unique_ptr<vex::platform::HttpClient> cliente_;
};

// The token of a portal answer: the text without its first and last character (empty for one or
// two characters). Throws when it holds anything a link may not carry (blanks, quotes, angle
// brackets, control or non-ASCII characters).
QString TokenDaResposta(const QByteArray &Resposta);
