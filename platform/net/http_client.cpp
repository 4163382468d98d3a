/*
 * Performs GET requests over one libcurl handle and decides itself which addresses may be asked.
 * Get checks the address, sets the options and repeats the transfer for each permitted redirect
 * until an answer is no redirect. The handle lives as long as the client, so cookies carry over
 * from one Get to the next; credentials and headers take effect when set before the call. Failures
 * throw HttpError, with the HTTP status where an answer was the reason and 0 otherwise.
 */
#include "platform/net/http_client.h"

#include <QStringList>

#include <curl/curl.h>

#include <mutex>

namespace vex::platform {
namespace {

// Shared by all clients, so that libcurl's global setup runs once even when several threads create
// clients at the same time.
std::once_flag curlInit;

size_t AppendBody(char *data, size_t size, size_t count, void *target)
{
    // libcurl may deliver a body in several pieces, so each is appended. Returning another number
    // than the bytes received would make it abort the transfer.
    static_cast<QByteArray *>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

constexpr int MaxRedirects = 5;

bool IsLoopbackHost(const QString &host)
{
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
        host == QStringLiteral("::1"))
        return true;
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4 || parts[0] != QStringLiteral("127"))
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 0 || n > 255)
            return false;
    }
    return true;
}

}  // namespace

bool IsPermittedAddress(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QStringLiteral("https"))
        return true;
    return url.scheme() == QStringLiteral("http") && IsLoopbackHost(url.host());
}

bool IsPermittedRedirect(const QUrl &from, const QUrl &to)
{
    if (!IsPermittedAddress(to))
        return false;
    if (from.scheme() == QStringLiteral("https") && to.scheme() != QStringLiteral("https"))
        return false;
    // A missing port counts as the scheme's default, so https without a port matches https on 443.
    // A step from http to https on default ports is refused, as 80 and 443 differ.
    const auto port = [](const QUrl &u) {
        return u.port(u.scheme() == QStringLiteral("https") ? 443 : 80);
    };
    return from.host().compare(to.host(), Qt::CaseInsensitive) == 0 && port(from) == port(to);
}

HttpClient::HttpClient()
{
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl_ = curl_easy_init();
    if (!curl_)
        throw HttpError("the HTTP client could not be created", 0);
    // An empty cookie file switches the cookie engine on without reading any file.
    curl_easy_setopt(static_cast<CURL *>(curl_), CURLOPT_COOKIEFILE, "");
}

HttpClient::~HttpClient() { curl_easy_cleanup(static_cast<CURL *>(curl_)); }

void HttpClient::SetBasicAuth(const QString &user, const QString &secret)
{
    user_ = user.toUtf8();
    secret_ = secret.toUtf8();
}

void HttpClient::AddHeader(const QString &name, const QString &value)
{
    headers_.emplace_back(name, value);
}

HttpResponse HttpClient::Get(const QString &url)
{
    QUrl current(url, QUrl::StrictMode);
    if (!IsPermittedAddress(current))
        throw HttpError("HTTP request refused: the address must be https (http only for this "
                        "machine)",
                        0);
    CURL *c = static_cast<CURL *>(curl_);
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one by one, so that each target is checked first.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, timeout_);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeout_);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
    // These stay on the handle and go with each request of the loop; IsPermittedRedirect holds
    // those requests to one host and port.
    if (!user_.isEmpty() || !secret_.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(c, CURLOPT_USERNAME, user_.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, secret_.constData());
    }
    curl_slist *list = nullptr;
    std::vector<QByteArray> lines;
    for (const auto &[name, value] : headers_) {
        lines.push_back((name + ": " + value).toUtf8());
        // curl_slist_append copies the string, so the list does not depend on the vector.
        list = curl_slist_append(list, lines.back().constData());
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    const auto freeHeaders = [&] {
        // The handle outlives this call, so it must let go of the list before the list is freed.
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
        curl_slist_free_all(list);
        list = nullptr;
    };

    HttpResponse response;
    for (int redirects = 0;; ++redirects) {
        // Starting afresh keeps the body of a redirect answer out of the final one.
        response = HttpResponse();
        const QByteArray urlBytes = current.toString(QUrl::FullyEncoded).toUtf8();
        curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
        const CURLcode rc = curl_easy_perform(c);
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
        if (rc != CURLE_OK) {
            freeHeaders();
            throw HttpError(std::string("HTTP request failed: ") + curl_easy_strerror(rc), 0);
        }
        char *location = nullptr;
        // libcurl gives the target as an absolute address, even for a relative Location header.
        // The string belongs to the handle, so it is copied into a QUrl before the next transfer.
        curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
        if (response.status < 300 || response.status > 399 || !location)
            break;
        const QUrl next(QString::fromUtf8(location), QUrl::StrictMode);
        // The counter holds the redirects already followed: five are followed and a sixth is
        // refused.
        if (redirects >= MaxRedirects || !IsPermittedRedirect(current, next)) {
            freeHeaders();
            throw HttpError("HTTP request refused: redirected to another host, to http or too "
                            "often",
                            response.status);
        }
        current = next;
    }
    freeHeaders();
    // A 3xx answer without a target, such as 304, also leaves the loop and is reported here as a
    // failure.
    if (response.status < 200 || response.status > 299)
        throw HttpError("HTTP request answered with status " + std::to_string(response.status),
                        response.status);
    return response;
}

}  // namespace vex::platform
