#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of HTTP clients: it answers each request with what the
// handler returns, on a thread of its own, and stops when the object goes.
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace vex::test {

struct HttpRequestSeen {
    std::string method;
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::map<std::string, std::string> headers;
    int delayMs = 0;  // wait before answering, to provoke client time-outs
};

class LoopbackHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpRequestSeen &)>;
    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int RequestCount() const { return requests_; }

private:
    void Serve();
    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// "Basic <base64(user:secret)>", to compare with the Authorization header a client sent.
std::string BasicAuthHeader(const std::string &user, const std::string &secret);

}  // namespace vex::test
