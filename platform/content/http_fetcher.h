#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/operation.h"

namespace content {

/// Limits of one file transfer, in seconds.
struct FetchLimits {
    double connectTimeout = 10;  ///< to open the connection
    /// A transfer slower than `minSpeed` bytes a second for this long is stalled, so a host
    /// that drips a byte now and then cannot hold a file for the whole `fileTimeout`.
    double stallTimeout = 10;
    double fileTimeout = 120;  ///< for the whole file
    double minSpeed = 1024;    ///< bytes a second
    /// Nothing runs past this moment (the time limit of a whole download pass).
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

struct FetchRequest {
    std::string url;
    std::int64_t maxBytes = 0;  ///< more than this fails the transfer
};

/// Fetches files with libcurl (http, https, file), several at a time over reused
/// connections. HTTPS peers are verified; redirects are followed only to the scheme of the
/// requested URL. One fetcher belongs to one thread at a time.
class HttpFetcher {
public:
    explicit HttpFetcher(FetchLimits limits);
    ~HttpFetcher();
    HttpFetcher(const HttpFetcher&) = delete;
    HttpFetcher& operator=(const HttpFetcher&) = delete;

    /// Called on the fetching thread as each transfer ends, with the body, or null, a short
    /// phrase naming what went wrong (Spanish: it ends up in the game's log) and its kind.
    /// Returning false stops the batch: nothing more starts; transfers already running still end.
    using Done =
        std::function<bool(std::size_t index, std::string* body, const std::string& error, FailureKind kind)>;

    /// Runs `requests`, at most `parallel` at once, until all ended or `done` said stop;
    /// `*cancel` becoming true drops everything at once.
    void FetchAll(const std::vector<FetchRequest>& requests, unsigned parallel, const std::atomic<bool>* cancel,
                  const Done& done);

private:
    struct Impl;
    FetchLimits limits_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace content
