#pragma once
// A small HTTP/1.1 file server on 127.0.0.1 for the content tests and benchmarks, with faults
// that a real host or network shows: error statuses, dropped connections, wrong bytes,
// stalls, bodies longer or shorter than announced, endless or packed bodies, a login page
// instead of the file, redirects, HTTPS with a certificate nobody vouches for, and an HTTPS
// host that takes the connection and never answers the client's hello.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstdint>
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
    ServerError,    // 500
    LoginPage,      // 200 with an HTML page instead of the file, as a captive portal answers
    Gzip,           // the file gzip-packed with "Content-Encoding: gzip", though nobody asked
    EndlessChunks,  // a chunked body that never ends
    RedirectToFtp,  // 302 to an ftp:// URL
    RedirectLoop,   // 302 to the same path, for ever
    Silent,         // takes the request and answers nothing for `stallMs`
};

/// Whether the server speaks HTTPS, with a certificate it signed itself for 127.0.0.1, or
/// accepts every connection and then says nothing: a TLS handshake that never moves on.
enum class LoopbackTls { Off, SelfSigned, StalledHandshake };

namespace loopback_detail {

inline std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

/// A gzip stream of `bytes` in stored (not compressed) deflate blocks: valid, and a few bytes
/// longer than the file.
inline std::string Gzip(const std::string& bytes) {
    std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, bytes.size() - at);
        out += static_cast<char>(at + n == bytes.size() ? 1 : 0);
        for (const std::size_t v : {n, n ^ 0xFFFF}) {
            out += static_cast<char>(v & 0xFF);
            out += static_cast<char>((v >> 8) & 0xFF);
        }
        out.append(bytes, at, n);
        at += n;
    } while (at < bytes.size());
    for (const std::uint32_t v : {Crc32(bytes), static_cast<std::uint32_t>(bytes.size())})
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

/// A server context with a fresh P-256 key and a certificate for 127.0.0.1 signed by itself.
inline SSL_CTX* SelfSignedContext() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    bool ok = key && cert && ctx;
    if (ok) {
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        ok = X509_sign(cert, key, EVP_sha256()) > 0 && SSL_CTX_use_certificate(ctx, cert) == 1 &&
             SSL_CTX_use_PrivateKey(ctx, key) == 1;
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ok) {
        SSL_CTX_free(ctx);
        throw std::runtime_error("cannot make a self-signed certificate");
    }
    return ctx;
}

}  // namespace loopback_detail

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(LoopbackTls tls = LoopbackTls::Off) {
        if (tls == LoopbackTls::SelfSigned) tls_ = loopback_detail::SelfSignedContext();
        stalledHandshake_ = tls == LoopbackTls::StalledHandshake;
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
    ~LoopbackHttpServer() {
        Stop();
        SSL_CTX_free(tls_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string base() const {
        const bool https = tls_ || stalledHandshake_;
        return (https ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(port_);
    }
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
    /// Requests answered; for a stalled handshake, connections taken.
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
    // One accepted connection, plain or TLS.
    struct Connection {
        int fd = -1;
        SSL* ssl = nullptr;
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
    bool ReadRequest(const Connection& c, std::string& buffer, std::string& path) {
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
            pollfd p{c.fd, POLLIN, 0};
            if (!(c.ssl && SSL_pending(c.ssl) > 0) && ::poll(&p, 1, 20) <= 0) continue;
            char chunk[4096];
            const ssize_t n = c.ssl ? SSL_read(c.ssl, chunk, sizeof chunk) : ::recv(c.fd, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    static bool SendAll(const Connection& c, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = c.ssl ? SSL_write(c.ssl, bytes.data() + sent, static_cast<int>(bytes.size() - sent))
                                    : ::send(c.fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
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
    bool Answer(const Connection& fd, const std::string& path) {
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
            case HttpFault::ServerError: return SendAll(fd, Head(500, "Internal Server Error", 5) + "error");
            case HttpFault::LoginPage: {
                // As long as the file, so only its digest tells them apart.
                std::string page = "<!DOCTYPE html><html><body><form>Sign in to use this network</form></body></html>";
                page.resize(b.size(), ' ');
                return SendAll(fd, Head(200, "OK", page.size(), "Content-Type: text/html\r\n") + page);
            }
            case HttpFault::Gzip: {
                const std::string packed = loopback_detail::Gzip(b);
                return SendAll(fd, Head(200, "OK", packed.size(), "Content-Encoding: gzip\r\n") + packed);
            }
            case HttpFault::EndlessChunks: {
                if (!SendAll(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return false;
                const std::string chunk = "1000\r\n" + std::string(0x1000, 'x') + "\r\n";
                while (!stopping_ && SendAll(fd, chunk)) {}
                return false;
            }
            case HttpFault::RedirectToFtp:
                return SendAll(fd, Head(302, "Found", 0, "Location: ftp://127.0.0.1:" + std::to_string(port_) + path + "\r\n"));
            case HttpFault::RedirectLoop: return SendAll(fd, Head(302, "Found", 0, "Location: " + path + "\r\n"));
            case HttpFault::Silent: Sleep(fault.stallMs); return false;
        }
        return false;
    }

    // Reads the client's hello and whatever follows, answering nothing, until the client gives
    // up or the server stops.
    void SwallowHandshake(int fd) {
        char chunk[4096];
        while (!stopping_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            if (::recv(fd, chunk, sizeof chunk, 0) <= 0) return;
        }
    }

    void Serve(int fd) {
        if (stalledHandshake_) {
            ++requests_;
            SwallowHandshake(fd);
            ::close(fd);
            return;
        }
        Connection c{fd, nullptr};
        if (tls_) {
            c.ssl = SSL_new(tls_);
            SSL_set_fd(c.ssl, fd);
        }
        // A client that refuses the certificate ends the handshake here.
        if (!c.ssl || SSL_accept(c.ssl) == 1) {
            std::string buffer, path;
            while (ReadRequest(c, buffer, path))
                if (!Answer(c, path)) break;
        }
        if (c.ssl) {
            SSL_shutdown(c.ssl);
            SSL_free(c.ssl);
            ERR_clear_error();
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    SSL_CTX* tls_ = nullptr;
    bool stalledHandshake_ = false;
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
