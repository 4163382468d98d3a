// The HTTP client against a server on 127.0.0.1: answers, credentials, cookies and time-outs.
#include "platform/net/http_client.h"
#include "tests/support/loopback_http_server.h"

#include <gtest/gtest.h>

#include <chrono>

using vex::platform::HttpClient;
using vex::platform::HttpError;
using vex::platform::IsPermittedAddress;
using vex::platform::IsPermittedRedirect;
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

// Credentials travel over https only: plain http is taken only for this machine's loopback
// addresses, and a refused address fails before anything is sent, the secret in no message and
// nothing printed.
TEST(HttpClient, PlainHttpOnlyForThisMachine)
{
    const struct {
        const char *url;
        bool permitted;
    } cases[] = {
        {"https://portal.example.com/cripto?id=1", true},
        {"http://127.0.0.1:8080/cripto", true},
        {"http://127.1.2.3/cripto", true},
        {"http://localhost/cripto", true},
        {"http://[::1]:8080/cripto", true},
        {"http://portal.example.com/cripto", false},
        {"http://10.0.0.1/cripto", false},
        {"http://127.0.0.1.example.com/cripto", false},
        {"http://128.0.0.1/cripto", false},
        {"http://[::2]/cripto", false},
        {"https:///cripto", false},
        {"ftp://127.0.0.1/x", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsPermittedAddress(QUrl(c.url)), c.permitted) << c.url;

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (const char *url : {"http://portal.example.com/cripto", "http://10.0.0.1/cripto"}) {
        HttpClient client;
        client.SetBasicAuth("portal", "segredo-de-teste-77");
        client.SetTimeoutSeconds(2);
        try {
            client.Get(url);
            ADD_FAILURE() << url << " must be refused";
        } catch (const HttpError &e) {
            EXPECT_EQ(e.Status(), 0) << url;
            EXPECT_NE(std::string(e.what()).find("refused"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("segredo-de-teste-77"), std::string::npos);
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("segredo-de-teste-77"),
              std::string::npos);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("segredo-de-teste-77"),
              std::string::npos);
}

// A redirect is followed only to the same host and port, and never from https down to http.
TEST(HttpClient, RedirectRules)
{
    const struct {
        const char *from;
        const char *to;
        bool permitted;
    } cases[] = {
        {"https://portal.example.com/a", "https://portal.example.com/b", true},
        {"https://portal.example.com/a", "https://PORTAL.example.com:443/b", true},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080/b", true},
        {"https://portal.example.com/a", "https://other.example.com/b", false},
        {"https://portal.example.com/a", "https://portal.example.com:8443/b", false},
        {"https://portal.example.com/a", "http://portal.example.com/b", false},
        {"https://localhost/a", "http://localhost/b", false},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8081/b", false},
        {"http://127.0.0.1:8080/a", "http://localhost:8080/b", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsPermittedRedirect(QUrl(c.from), QUrl(c.to)), c.permitted)
            << c.from << " -> " << c.to;
}

// A redirect on the same server is followed with the account; one to another server is not, and
// that server never sees the credentials.
TEST(HttpClient, RedirectToAnotherServerIsNotFollowed)
{
    LoopbackHttpServer other(Portal("portal", "s3cr:et"));
    std::string target;
    LoopbackHttpServer server([&](const HttpRequestSeen &r) {
        if (r.target == "/same")
            return HttpReply{302, "", {{"Location", "/cripto/5"}}, 0};
        if (r.target == "/away")
            return HttpReply{302, "", {{"Location", target}}, 0};
        return Portal("portal", "s3cr:et")(r);
    });
    HttpClient client;
    client.SetBasicAuth("portal", "s3cr:et");
    EXPECT_EQ(client.Get(QString::fromStdString(server.BaseUrl() + "/same")).body,
              QByteArray("\"token-for-5\""));

    for (const std::string &away :
         {other.BaseUrl() + "/cripto/6",
          "http://localhost:" + std::to_string(server.Port()) + "/cripto/6"}) {
        target = away;
        try {
            client.Get(QString::fromStdString(server.BaseUrl() + "/away"));
            ADD_FAILURE() << away << " must not be followed";
        } catch (const HttpError &e) {
            EXPECT_EQ(e.Status(), 302);
            EXPECT_EQ(std::string(e.what()).find("s3cr:et"), std::string::npos);
        }
    }
    EXPECT_EQ(other.RequestCount(), 0);
}
