#pragma once
// A plain HTTP(S) GET with basic authentication, for the suppliers' web portal. Credentials
// travel over https only: plain http is taken only for an address of this machine (loopback),
// and a redirect is followed only to the same host and port, never from https down to http.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vex::platform {

// A request that did not end with a 2xx answer: network failure, time-out or an HTTP error status.
class HttpError : public std::runtime_error {
public:
    HttpError(const std::string &what, long status) : std::runtime_error(what), status_(status) {}
    // The HTTP status, or 0 when no answer came.
    long Status() const { return status_; }

private:
    long status_;
};

struct HttpResponse {
    long status = 0;
    QByteArray body;
};

// An address a request may go to: https with a host, or http to a loopback address.
bool IsPermittedAddress(const QUrl &url);
// A redirect the client follows: to a permitted address of the same host and port, never from
// https to http.
bool IsPermittedRedirect(const QUrl &from, const QUrl &to);

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // Basic authentication for the requests that follow; the secret is never logged.
    void SetBasicAuth(const QString &user, const QString &secret);
    void AddHeader(const QString &name, const QString &value);
    void SetTimeoutSeconds(long seconds) { timeout_ = seconds; }

    // GET of a permitted URL; cookies the server sets are kept for later requests of this client
    // and sent back. Throws HttpError, without sending anything, for an address that is not
    // permitted; and unless the answer is 2xx (a redirect that is not permitted included).
    HttpResponse Get(const QString &url);

private:
    void *curl_;
    QByteArray user_;
    QByteArray secret_;
    std::vector<std::pair<QString, QString>> headers_;
    long timeout_ = 30;
};

}  // namespace vex::platform
