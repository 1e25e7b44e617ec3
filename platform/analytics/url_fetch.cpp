/*
 * Reads one URL into memory through a libcurl handle that lives for a single call. FetchUrl checks
 * the scheme, loads the library, sets up the transfer and blocks until it ends, while Write
 * collects the body and enforces the size limit. Each failure returns ok as false with an error
 * text and an empty body, so callers never see a partial download.
 */
#include "platform/analytics/url_fetch.h"

#include "platform/net/curl_library.h"

#include <memory>

namespace analytics {
namespace {

struct Sink {
    std::string* body;
    std::size_t maxBytes;
    bool tooLarge = false;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // Tested before appending, so the body never grows past maxBytes; a body of exactly maxBytes
    // still passes.
    if (sink->body->size() + n > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, n);
    return n;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

UrlFetchResult FetchUrl(const std::string& url, double timeoutSeconds, std::size_t maxBytes) {
    UrlFetchResult result;
    const bool http = StartsWith(url, "http://") || StartsWith(url, "https://");
    if (!http && !StartsWith(url, "file://")) {
        result.error = "'" + url + "' is not a file://, http:// or https:// address";
        return result;
    }
    std::string loadError;
    const net::CurlLibrary* lib = net::LoadCurl(&loadError);
    if (!lib) {
        result.error = "cannot read '" + url + "': " + loadError;
        return result;
    }
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(lib->easy_init(), lib->easy_cleanup);
    if (!curl) {
        result.error = "cannot start a transfer for '" + url + "'";
        return result;
    }
    Sink sink{&result.body, maxBytes};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Curl takes whole milliseconds, so 1.5 becomes 1500. It reads 0 as no time limit, which is
    // what a zero or negative setting gives.
    const long timeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000) : 0L;
    lib->easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    lib->easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "file,http,https");
    // Redirects leave out file, so a web address cannot lead the transfer to a local file.
    lib->easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    lib->easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    lib->easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for its timeouts, which does not suit worker threads.
    lib->easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Write);
    lib->easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    lib->easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode code = lib->easy_perform(curl.get());
    if (code != CURLE_OK) {
        result.body.clear();
        // Curl reports an oversized body only as a write error, so tooLarge supplies the real
        // reason. The buffer starts zeroed; if curl wrote nothing there, the general text for the
        // code is used.
        result.error = "cannot read '" + url + "': " +
                       (sink.tooLarge ? "larger than " + std::to_string(maxBytes) + " bytes"
                                      : std::string(errorBuffer[0] ? errorBuffer : lib->easy_strerror(code)));
        return result;
    }
    // Curl counts a 404 answer as a completed transfer, so the status is tested here. A file read
    // has no status and must skip this.
    if (http) {
        long status = 0;
        lib->easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status < 200 || status > 299) {
            result.body.clear();
            result.error = "cannot read '" + url + "': HTTP status " + std::to_string(status);
            return result;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace analytics
