#pragma once
#include <cstddef>
#include <string>

namespace analytics {

struct UrlFetchResult {
    bool ok = false;
    std::string body;
    std::string error;  ///< why it failed, naming the URL
};

/// Reads a file://, http:// or https:// URL with libcurl, blocking (call it on a worker).
/// An HTTP status other than 2xx, a timeout or a body larger than `maxBytes` is a failure.
UrlFetchResult FetchUrl(const std::string& url, double timeoutSeconds, std::size_t maxBytes = 1 << 20);

}  // namespace analytics
