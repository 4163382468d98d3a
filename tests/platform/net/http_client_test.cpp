// The HTTP client against a server on 127.0.0.1: answers, credentials, cookies and time-outs.
#include "platform/net/http_client.h"
#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <chrono>

using vex::platform::HttpClient;
using vex::platform::HttpError;
using vex::test::HttpReply;
using vex::test::HttpRequestSeen;
using vex::test::LoopbackHttpServer;

namespace {

// A portal that answers only the right account.
LoopbackHttpServer::Handler Portal(const std::string &user, const std::string &secret)
{
    return [=](const HttpRequestSeen &r) {
        auto it = r.headers.find("authorization");
        if (it == r.headers.end() || it->second != vex::test::BasicAuthHeader(user, secret))
            return HttpReply{401, "denied", {}, 0};
        return HttpReply{200, "\"token-for-" + r.target.substr(r.target.rfind('/') + 1) + "\"", {}, 0};
    };
}

}  // namespace

// The body comes back whole with the account's credentials and the headers the caller set.
TEST(HttpClient, GetWithBasicAuthReturnsBody)
{
    HttpRequestSeen seen;
    LoopbackHttpServer server([&](const HttpRequestSeen &r) {
        seen = r;
        return Portal("portal", "s3cr:et")(r);
    });
    HttpClient client;
    client.SetBasicAuth("portal", "s3cr:et");
    client.AddHeader("Accept", "text/html, */*");
    auto response = client.Get(QString::fromStdString(server.BaseUrl() + "/cripto/123"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, QByteArray("\"token-for-123\""));
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.headers["accept"], "text/html, */*");
}

// Wrong credentials are an error carrying the status, and the secret is not in its text.
TEST(HttpClient, WrongCredentialsFailWithStatus)
{
    LoopbackHttpServer server(Portal("portal", "right"));
    HttpClient client;
    client.SetBasicAuth("portal", "wrong-secret");
    try {
        client.Get(QString::fromStdString(server.BaseUrl() + "/cripto/1"));
        FAIL() << "a 401 answer must fail";
    } catch (const HttpError &e) {
        EXPECT_EQ(e.Status(), 401);
        EXPECT_EQ(std::string(e.what()).find("wrong-secret"), std::string::npos);
    }
}

// A server that does not answer in time ends the call with an error, not a hang.
TEST(HttpClient, SlowServerTimesOut)
{
    LoopbackHttpServer server([](const HttpRequestSeen &) { return HttpReply{200, "late", {}, 3000}; });
    HttpClient client;
    client.SetTimeoutSeconds(1);
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(client.Get(QString::fromStdString(server.BaseUrl() + "/x")), HttpError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// Nothing listening, or a scheme other than http/https, is an error without a status.
TEST(HttpClient, UnreachableOrForeignSchemeFails)
{
    const char *urls[] = {"http://127.0.0.1:1/none", "file:///etc/passwd", "ftp://127.0.0.1/x", ""};
    for (const char *url : urls) {
        HttpClient client;
        client.SetTimeoutSeconds(2);
        try {
            client.Get(url);
            ADD_FAILURE() << url << " must fail";
        } catch (const HttpError &e) {
            EXPECT_EQ(e.Status(), 0) << url;
        }
    }
}

// Cookies the server sets are sent back on the next request of the same client.
TEST(HttpClient, CookiesAreKeptAcrossRequests)
{
    std::string cookieSeen;
    LoopbackHttpServer server([&](const HttpRequestSeen &r) {
        auto it = r.headers.find("cookie");
        cookieSeen = it == r.headers.end() ? "" : it->second;
        return HttpReply{200, "ok", {{"Set-Cookie", "sess=abc; Path=/"}}, 0};
    });
    HttpClient client;
    client.Get(QString::fromStdString(server.BaseUrl() + "/a"));
    EXPECT_EQ(cookieSeen, "");
    client.Get(QString::fromStdString(server.BaseUrl() + "/b"));
    EXPECT_EQ(cookieSeen, "sess=abc");
}
