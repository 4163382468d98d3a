#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <mutex>

namespace vex::platform {
namespace {

std::once_flag curlInit;

size_t AppendBody(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

}  // namespace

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
    CURL *c = static_cast<CURL *>(curl_);
    HttpResponse response;
    QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, timeout_);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeout_);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    if (!user_.isEmpty() || !secret_.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(c, CURLOPT_USERNAME, user_.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, secret_.constData());
    }
    curl_slist *list = nullptr;
    std::vector<QByteArray> lines;
    for (const auto &[name, value] : headers_) {
        lines.push_back((name + ": " + value).toUtf8());
        list = curl_slist_append(list, lines.back().constData());
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);

    CURLcode rc = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(list);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    if (rc != CURLE_OK)
        throw HttpError(std::string("HTTP request failed: ") + curl_easy_strerror(rc), 0);
    if (response.status < 200 || response.status > 299)
        throw HttpError("HTTP request answered with status " + std::to_string(response.status),
                        response.status);
    return response;
}

}  // namespace vex::platform
