#pragma once
// A small HTTP/1.1 file server on 127.0.0.1 for the content tests and benchmarks, with faults
// that a real host or network shows: error statuses, dropped connections, wrong bytes,
// stalls, bodies longer or shorter than announced, redirects.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

enum class HttpFault {
    None,
    NotFound,       // 404
    DropMidBody,    // announces the full length, sends half, closes
    WrongBytes,     // right length, one byte changed
    Stall,          // sends the headers, then nothing for `stallMs`
    LongerBody,     // announces and sends more bytes than the file has
    LongerNoLength, // more bytes than the file has, no Content-Length, ends by closing
    ShortBody,      // announces and sends fewer bytes
    RedirectToFile, // 302 to a file:// URL
    RedirectSame,   // 302 to the same file under /moved/
    Drip,           // sends the headers, then one byte every `stallMs`
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listen_ < 0) throw std::runtime_error("socket failed");
        const int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 64) != 0)
            throw std::runtime_error("bind/listen on 127.0.0.1 failed");
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    /// Serves `bytes` at `path` ("/c_ropa/00.png").
    void Put(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(bytes);
    }
    void SetFault(const std::string& path, HttpFault fault, int stallMs = 0) {
        std::lock_guard lock(mutex_);
        faults_[path] = {fault, stallMs};
    }
    void ClearFaults() {
        std::lock_guard lock(mutex_);
        faults_.clear();
    }
    int requests() const { return requests_.load(); }
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

    void Stop() {
        if (stopping_.exchange(true)) return;
        if (acceptor_.joinable()) acceptor_.join();
        ::close(listen_);
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(mutex_);
            threads.swap(connections_);
        }
        for (auto& t : threads) t.join();
    }

private:
    struct Fault {
        HttpFault kind = HttpFault::None;
        int stallMs = 0;
    };

    void AcceptLoop() {
        while (!stopping_) {
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    // Reads one request head; false when the peer closed or the server stops.
    bool ReadRequest(int fd, std::string& buffer, std::string& path) {
        for (;;) {
            const auto end = buffer.find("\r\n\r\n");
            if (end != std::string::npos) {
                const std::string head = buffer.substr(0, end);
                buffer.erase(0, end + 4);
                const auto sp1 = head.find(' ');
                const auto sp2 = head.find(' ', sp1 + 1);
                if (sp1 == std::string::npos || sp2 == std::string::npos) return false;
                path = head.substr(sp1 + 1, sp2 - sp1 - 1);
                return true;
            }
            if (stopping_) return false;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    static bool SendAll(int fd, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    void Sleep(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    static std::string Head(int status, const std::string& reason, std::optional<std::size_t> length,
                            const std::string& extra = "") {
        std::string h = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
        if (length) h += "Content-Length: " + std::to_string(*length) + "\r\n";
        else h += "Connection: close\r\n";
        return h + extra + "\r\n";
    }

    // Answers one request; false when the connection must close.
    bool Answer(int fd, const std::string& path) {
        ++requests_;
        std::optional<std::string> body;
        Fault fault;
        {
            std::lock_guard lock(mutex_);
            paths_.push_back(path);
            std::string lookup = path.rfind("/moved/", 0) == 0 ? path.substr(6) : path;
            if (auto it = files_.find(lookup); it != files_.end()) body = it->second;
            if (auto it = faults_.find(lookup); it != faults_.end() && lookup == path) fault = it->second;
        }
        if (!body || fault.kind == HttpFault::NotFound) return SendAll(fd, Head(404, "Not Found", 9) + "not found");
        std::string& b = *body;
        switch (fault.kind) {
            case HttpFault::None:
            case HttpFault::NotFound: return SendAll(fd, Head(200, "OK", b.size()) + b);
            case HttpFault::DropMidBody: SendAll(fd, Head(200, "OK", b.size()) + b.substr(0, b.size() / 2)); return false;
            case HttpFault::WrongBytes:
                b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x5A);
                return SendAll(fd, Head(200, "OK", b.size()) + b);
            case HttpFault::Stall:
                SendAll(fd, Head(200, "OK", b.size()));
                Sleep(fault.stallMs);
                return false;
            case HttpFault::LongerBody: b += std::string(4096, 'x'); return SendAll(fd, Head(200, "OK", b.size()) + b);
            case HttpFault::LongerNoLength:
                SendAll(fd, Head(200, "OK", std::nullopt) + b + std::string(4096, 'x'));
                return false;
            case HttpFault::ShortBody: {
                const std::string half = b.substr(0, b.size() / 2);
                return SendAll(fd, Head(200, "OK", half.size()) + half);
            }
            case HttpFault::RedirectToFile:
                return SendAll(fd, Head(302, "Found", 0, "Location: file:///etc/hostname\r\n"));
            case HttpFault::RedirectSame: return SendAll(fd, Head(302, "Found", 0, "Location: /moved" + path + "\r\n"));
            case HttpFault::Drip:
                if (!SendAll(fd, Head(200, "OK", b.size()))) return false;
                for (const char byte : b) {
                    Sleep(fault.stallMs);
                    if (stopping_ || !SendAll(fd, std::string(1, byte))) return false;
                }
                return true;
        }
        return false;
    }

    void Serve(int fd) {
        std::string buffer, path;
        while (ReadRequest(fd, buffer, path))
            if (!Answer(fd, path)) break;
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::map<std::string, std::string> files_;
    std::map<std::string, Fault> faults_;
    std::vector<std::string> paths_;
};

}  // namespace testing_support
