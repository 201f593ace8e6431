#pragma once
// A small event collector for tests: an HTTP server on 127.0.0.1 in a thread of the test. It
// answers each POST with the next scripted reply (then 200), records what came, and can go down
// and come back on the same port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct Reply {
    Reply(int s = 200, std::string h = "", int delay = 0)
        : status(s), headers(std::move(h)), delayMs(delay) {}
    int status = 200;
    std::string headers;  // extra header lines, each ending in "\r\n"
    int delayMs = 0;      // held this long before answering (cut short when the collector stops)
};

struct Request {
    std::string target;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    int status = 0;  // what it was answered
    std::chrono::steady_clock::time_point at;
};

class Collector {
public:
    Collector() {
        // A proxy set in the environment must not take the test's loopback traffic.
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        Up();
    }
    ~Collector() { Down(); }
    Collector(const Collector&) = delete;
    Collector& operator=(const Collector&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

    void Script(std::vector<Reply> replies) {
        std::lock_guard lock(mu_);
        script_.assign(replies.begin(), replies.end());
    }

    // Refuses connections until Up.
    void Down() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listen_ >= 0) ::close(listen_);
        listen_ = -1;
    }
    void Up() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(uint16_t(port_));
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 16) != 0)
            throw std::runtime_error("collector cannot listen");
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        stop_ = false;
        thread_ = std::thread([this] { Serve(); });
    }

    std::vector<Request> Requests() const {
        std::lock_guard lock(mu_);
        return requests_;
    }
    // Lines of every batch answered 2xx, in arrival order (repeats included).
    std::vector<std::string> Accepted() const {
        std::vector<std::string> out;
        for (const Request& r : Requests())
            if (r.status >= 200 && r.status < 300) {
                for (size_t at = 0; at < r.body.size();) {
                    size_t nl = r.body.find('\n', at);
                    if (nl == std::string::npos) nl = r.body.size();
                    out.push_back(r.body.substr(at, nl - at));
                    at = nl + 1;
                }
            }
        return out;
    }
    // Waits for `done`, checked every few milliseconds, at most `timeout`.
    static bool WaitFor(const std::function<bool()>& done,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        auto until = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    bool WaitForRequests(size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return WaitFor([&] { return Requests().size() >= n; }, timeout);
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            Handle(c);
            ::close(c);
        }
    }

    // Reads until `have` holds `want` bytes; false when the peer went away.
    static bool ReadUntil(int c, std::string& have, const std::function<bool()>& enough) {
        char buf[4096];
        while (!enough()) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) return false;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return false;
            have.append(buf, size_t(n));
        }
        return true;
    }

    void Handle(int c) {
        std::string in;
        if (!ReadUntil(c, in, [&] { return in.find("\r\n\r\n") != std::string::npos; })) return;
        Request req;
        req.at = std::chrono::steady_clock::now();
        size_t headEnd = in.find("\r\n\r\n");
        std::string head = in.substr(0, headEnd);
        size_t lineEnd = head.find("\r\n");
        std::string first = head.substr(0, lineEnd);
        size_t sp = first.find(' ');
        req.target = first.substr(sp + 1, first.rfind(' ') - sp - 1);
        for (size_t at = lineEnd; at != std::string::npos && at < head.size();) {
            size_t next = head.find("\r\n", at + 2);
            std::string line =
                head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
                req.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
            }
            at = next;
        }
        size_t length = req.headers.count("content-length") ? std::stoul(req.headers["content-length"]) : 0;
        if (!ReadUntil(c, in, [&] { return in.size() >= headEnd + 4 + length; })) return;
        req.body = in.substr(headEnd + 4, length);

        Reply reply;
        {
            std::lock_guard lock(mu_);
            if (!script_.empty()) {
                reply = script_.front();
                script_.pop_front();
            }
        }
        // Recorded on arrival, so a test can act while the answer is held back.
        size_t index;
        {
            std::lock_guard lock(mu_);
            req.status = reply.delayMs > 0 ? 0 : reply.status;
            requests_.push_back(req);
            index = requests_.size() - 1;
        }
        bool gone = false;
        for (int waited = 0; waited < reply.delayMs && !stop_ && !gone; waited += 10) {
            pollfd p{c, POLLIN, 0};
            char peek;
            gone = ::poll(&p, 1, 10) > 0 && ::recv(c, &peek, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
        }
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: 0\r\n" +
                          "Connection: close\r\n" + reply.headers + "\r\n";
        bool sent = !gone && ::send(c, out.data(), out.size(), MSG_NOSIGNAL) == ssize_t(out.size());
        {
            std::lock_guard lock(mu_);
            // An answer nobody read was not a delivery.
            requests_[index].status = sent && !stop_ ? reply.status : 0;
        }
    }

    int port_ = 0;
    int listen_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mu_;
    std::deque<Reply> script_;
    std::vector<Request> requests_;
};

// The "id" of an outbox line, empty when it has none.
inline std::string IdOf(const std::string& line) {
    const std::string key = "\"id\":\"";
    size_t at = line.find(key);
    if (at == std::string::npos) return {};
    at += key.size();
    return line.substr(at, line.find('"', at) - at);
}

}  // namespace testsupport
