/*
 * Runs a small HTTP/1.1 server on the loopback interface for tests, answering from a caller's
 * handler. The constructor binds and listens before it starts the thread, so a client can connect
 * as soon as it returns. The thread takes one connection at a time: it reads the head, parses it,
 * calls the handler, waits out the reply's delay, sends and closes. The handler thus runs on the
 * server's thread, not the test's.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace vex::test {
namespace {

std::string Lower(std::string s)
{
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string ReasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Reads until the end of the request head; GET requests carry no body.
bool ReadHead(int fd, std::string &head)
{
    char buf[1024];
    while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        // The five seconds apply to each wait for more bytes, not to the whole head.
        if (poll(&p, 1, 5000) <= 0)
            return false;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return false;
        head.append(buf, static_cast<size_t>(n));
        if (head.size() > 65536)
            return false;
    }
    return true;
}

HttpRequestSeen Parse(const std::string &head)
{
    HttpRequestSeen r;
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    size_t sp1 = first.find(' ');
    size_t sp2 = first.find(' ', sp1 + 1);
    r.method = first.substr(0, sp1);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4:
    // "/a".
    r.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t pos = lineEnd + 2;
    while (pos < head.size()) {
        size_t end = head.find("\r\n", pos);
        // An empty line (end == pos) closes the headers.
        if (end == std::string::npos || end == pos)
            break;
        std::string line = head.substr(pos, end - pos);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            // Names are stored in lower case, so lookups must use it; a repeated header keeps its
            // last value.
            r.headers[Lower(line.substr(0, colon))] = value;
        }
        pos = end + 2;
    }
    return r;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler))
{
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which.
    addr.sin_port = 0;
    if (bind(listenFd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || listen(listenFd_, 8) != 0)
        throw std::runtime_error("loopback HTTP server: cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr *>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Set before the join: it ends the loop and cuts short a delayed reply.
    stop_ = true;
    shutdown(listenFd_, SHUT_RDWR);
    close(listenFd_);
    thread_.join();
}

void LoopbackHttpServer::Serve()
{
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 100 ms timeout bounds how long an idle server takes to notice stop_.
        if (poll(&p, 1, 100) <= 0)
            continue;
        int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0)
            continue;
        std::string head;
        if (ReadHead(fd, head)) {
            // Counted before the handler runs, so a delayed request already shows; an incomplete
            // head is neither counted nor answered.
            ++requests_;
            HttpReply reply = handler_(Parse(head));
            // Sleep in small steps so that the server still stops promptly.
            for (int waited = 0; waited < reply.delayMs && !stop_; waited += 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonOf(reply.status)
                              + "\r\nContent-Length: " + std::to_string(reply.body.size())
                              + "\r\nConnection: close\r\n";
            for (const auto &[k, v] : reply.headers)
                out += k + ": " + v + "\r\n";
            out += "\r\n" + reply.body;
            // MSG_NOSIGNAL: a client that hung up gives an error here instead of a SIGPIPE that
            // would kill the process.
            send(fd, out.data(), out.size(), MSG_NOSIGNAL);
        }
        close(fd);
    }
}

std::string BasicAuthHeader(const std::string &user, const std::string &secret)
{
    static const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string in = user + ":" + secret, out;
    int val = 0, bits = -6;
    for (unsigned char c : in) {
        // bits + 6 is the number of bits not yet written. For ":" (0x3A) the loop emits 14, "O",
        // and leaves 2 bits; padded with zeros they give 32, "g", and the result is "Og==".
        val = (val << 8) + c;
        bits += 8;
        while (bits >= 0) {
            out.push_back(alphabet[(val >> bits) & 0x3F]);
            bits -= 6;
        }
    }
    if (bits > -6)
        out.push_back(alphabet[((val << 8) >> (bits + 8)) & 0x3F]);
    while (out.size() % 4)
        out.push_back('=');
    return "Basic " + out;
}

}  // namespace vex::test
