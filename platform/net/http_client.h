#pragma once
// A plain HTTP(S) GET with basic authentication, for the suppliers' web portal.
#include <QByteArray>
#include <QString>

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

    // GET of an http or https URL; cookies the server sets are kept for later requests of this
    // client and sent back. Throws HttpError unless the answer is 2xx.
    HttpResponse Get(const QString &url);

private:
    void *curl_;
    QByteArray user_;
    QByteArray secret_;
    std::vector<std::pair<QString, QString>> headers_;
    long timeout_ = 30;
};

}  // namespace vex::platform
