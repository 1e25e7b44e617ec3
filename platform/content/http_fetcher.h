#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace content {

/// Limits of one file transfer, in seconds.
struct FetchLimits {
    double connectTimeout = 10;  ///< to open the connection
    double stallTimeout = 15;    ///< with no byte arriving
    double fileTimeout = 120;    ///< for the whole file
};

/// Fetches files with libcurl (http, https, file), one after another on one easy handle so
/// the files of a deck share a connection. HTTPS peers are verified; redirects are followed
/// only to the scheme of the requested URL. Used on worker threads, one fetcher per thread.
class HttpFetcher {
public:
    explicit HttpFetcher(FetchLimits limits);
    ~HttpFetcher();
    HttpFetcher(const HttpFetcher&) = delete;
    HttpFetcher& operator=(const HttpFetcher&) = delete;

    /// The body of `url`, at most `maxBytes` long, or nullopt with `error` set to a short
    /// phrase naming what went wrong (Spanish: it ends up in the player-facing log). Setting
    /// `*cancel` aborts the transfer.
    std::optional<std::string> Fetch(const std::string& url, std::int64_t maxBytes, const std::atomic<bool>* cancel,
                                     std::string* error);

private:
    struct Handle;
    FetchLimits limits_;
    std::unique_ptr<Handle> handle_;
};

}  // namespace content
