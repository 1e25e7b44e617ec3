/*
 * Downloads a batch of URLs into memory over libcurl's multi interface, several at a time on the
 * calling thread. FetchAll hands requests to idle transfers, drives them and reports outcomes
 * through the `done` callback, whose false return stops new starts. libcurl calls back during a
 * transfer to deliver data and to poll for cancel and deadline; flags left by those callbacks
 * later decide the failure kind and phrase. Handles stay with the fetcher between batches and are
 * not locked, so one fetcher serves one thread at a time.
 */
#include "platform/content/http_fetcher.h"

#include "platform/net/curl_library.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// libcurl keeps raw pointers to this during a transfer, so it must not move; held by unique_ptr,
// it stays put when the vector of transfers grows.
struct Transfer {
    CURL* curl = nullptr;
    std::size_t index = 0;
    bool busy = false;
    std::string body;
    std::int64_t maxBytes = 0;
    bool tooLarge = false;
    bool pastDeadline = false;
    const std::atomic<bool>* cancel = nullptr;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

constexpr const char* kPastDeadline = "se agotó el tiempo de la descarga";

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Also catches a host that does not announce a size. With a limit of 1000 bytes and 900 held,
    // a chunk of 200 is refused whole.
    if (static_cast<std::int64_t>(t->body.size() + n) > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // Any non-zero result makes libcurl abort with the same code, so `pastDeadline` is what tells
    // a deadline from a cancel.
    if (t->cancel && t->cancel->load(std::memory_order_relaxed)) return 1;
    if (std::chrono::steady_clock::now() >= t->deadline) {
        t->pastDeadline = true;
        return 1;
    }
    return 0;
}

std::string SchemeOf(const std::string& url) {
    const auto colon = url.find("://");
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

// Limits come from checked settings, but a cast must never see a value beyond its type.
long Millis(double seconds) {
    // Written this way round, NaN also gives 0, which libcurl takes as its own default and not as
    // an immediate timeout.
    if (!(seconds > 0)) return 0;
    return static_cast<long>(std::ceil(std::min(seconds, 1e9) * 1000));
}

// libcurl counts this window in whole seconds, and 0 would turn the check off: 0.3 becomes 1 and
// 2.1 becomes 3.
long WholeSeconds(double seconds) { return static_cast<long>(std::ceil(std::clamp(seconds, 1.0, 1e9))); }

// What a failed transfer means for the player: the network, the host, or the bytes.
FailureKind KindOf(CURLcode code, const Transfer& t) {
    // The flags go first because the code alone misleads: an oversized body ends as a write error
    // and a deadline as a callback abort, which would read as a network fault and a cancel.
    if (t.tooLarge) return FailureKind::Damaged;
    if (t.pastDeadline) return FailureKind::Network;
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING: return FailureKind::Network;
        case CURLE_FILESIZE_EXCEEDED: return FailureKind::Damaged;
        case CURLE_ABORTED_BY_CALLBACK: return FailureKind::Cancelled;
        case CURLE_HTTP_RETURNED_ERROR:
        case CURLE_FILE_COULDNT_READ_FILE:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CONNECT_ERROR: return FailureKind::Server;
        default: return FailureKind::Network;
    }
}

// Tests the same flags in the same order as KindOf, so the text and the kind agree; a code added
// to one belongs in the other too. `httpStatus` is used only for CURLE_HTTP_RETURNED_ERROR.
std::string Phrase(const net::CurlLibrary& lib, CURLcode code, long httpStatus, const Transfer& t) {
    if (t.tooLarge) return "el archivo es mayor de lo que indica el catálogo";
    if (t.pastDeadline) return kPastDeadline;
    switch (code) {
        case CURLE_HTTP_RETURNED_ERROR: return "el servidor respondió HTTP " + std::to_string(httpStatus);
        case CURLE_OPERATION_TIMEDOUT: return "se agotó el tiempo de espera";
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return "no se encuentra el servidor de contenido";
        case CURLE_COULDNT_CONNECT: return "no se puede conectar con el servidor de contenido";
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING: return "se cortó la conexión";
        case CURLE_FILESIZE_EXCEEDED: return "el archivo es mayor de lo que indica el catálogo";
        case CURLE_FILE_COULDNT_READ_FILE: return "el archivo no está en el servidor de contenido";
        case CURLE_ABORTED_BY_CALLBACK: return "descarga cancelada";
        case CURLE_UNSUPPORTED_PROTOCOL: return "dirección o redirección no permitida";
        case CURLE_TOO_MANY_REDIRECTS: return "demasiadas redirecciones";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CONNECT_ERROR: return "conexión segura no válida";
        default: return std::string("error de red: ") + lib.easy_strerror(code);
    }
}

}  // namespace

struct HttpFetcher::Impl {
    const net::CurlLibrary* lib = nullptr;
    std::string loadError;  // why there is no `lib`
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;  // each keeps its easy handle between batches
    // Handles leave the multi handle before they are freed, and the multi handle goes last.
    // Without a library there are no transfers and no multi handle, so `lib` is not touched.
    ~Impl() {
        for (auto& t : transfers) {
            if (t->busy) lib->multi_remove_handle(multi, t->curl);
            lib->easy_cleanup(t->curl);
        }
        if (multi) lib->multi_cleanup(multi);
    }
};

HttpFetcher::HttpFetcher(FetchLimits limits) : limits_(limits), impl_(std::make_unique<Impl>()) {
    impl_->lib = net::LoadCurl(&impl_->loadError);
    if (impl_->lib) impl_->multi = impl_->lib->multi_init();
}

HttpFetcher::~HttpFetcher() = default;

void HttpFetcher::FetchAll(const std::vector<FetchRequest>& requests, unsigned parallel,
                           const std::atomic<bool>* cancel, const Done& done) {
    const net::CurlLibrary* lib = impl_->lib;
    if (!lib || !impl_->multi) {
        const std::string error = "no se pueden hacer descargas: " + (lib ? "libcurl no responde" : impl_->loadError);
        for (std::size_t i = 0; i < requests.size(); ++i)
            if (!done(i, nullptr, error, FailureKind::Network)) break;
        return;
    }
    CURLM* multi = impl_->multi;
    // With 0 there would be no transfer to start anything on, and the loop below would spin for
    // ever.
    parallel = std::max(1u, parallel);
    while (impl_->transfers.size() < parallel) {
        auto t = std::make_unique<Transfer>();
        t->curl = lib->easy_init();
        impl_->transfers.push_back(std::move(t));
    }
    std::size_t next = 0, running = 0;
    bool stop = false;
    auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };

    // Starts request `i` on a free transfer; false when it cannot start at all.
    auto start = [&](Transfer& t, std::size_t i) -> bool {
        const FetchRequest& r = requests[i];
        const std::string scheme = SchemeOf(r.url);
        if (!t.curl || (scheme != "http" && scheme != "https" && scheme != "file")) return false;
        t.index = i;
        t.body.clear();
        // Reserving the limit up front avoids regrowing the body as chunks arrive; a negative
        // limit would turn into a huge size_t, hence the 0.
        t.body.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, r.maxBytes)));
        t.maxBytes = r.maxBytes;
        t.tooLarge = false;
        t.pastDeadline = false;
        t.cancel = cancel;
        t.deadline = limits_.deadline;
        CURL* curl = t.curl;
        // Clears the options of the last request but keeps open connections, so every option has
        // to be set again below.
        lib->easy_reset(curl);
        lib->easy_setopt(curl, CURLOPT_URL, r.url.c_str());
        lib->easy_setopt(curl, CURLOPT_PRIVATE, &t);
        lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
        lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        // A redirect must keep the scheme it started with: https cannot fall to http, and neither
        // can reach a local file.
        lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
        lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Without this an error page for a 404 would arrive as a successful body.
        lib->easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        lib->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        lib->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        lib->easy_setopt(curl, CURLOPT_USERAGENT, "Gemelas/0.1");
        lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(limits_.connectTimeout));
        lib->easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(limits_.fileTimeout));
        if (limits_.stallTimeout > 0) {
            // Slower than the minimum speed for the whole window is a stall.
            lib->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, static_cast<long>(std::clamp(limits_.minSpeed, 1.0, 1e9))));
            lib->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, WholeSeconds(limits_.stallTimeout));
        }
        lib->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
        lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
        lib->easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        // libcurl calls OnProgress only with this set to 0; otherwise cancel and deadline would go
        // unnoticed during a transfer.
        lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        lib->easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        if (lib->multi_add_handle(multi, curl) != CURLM_OK) return false;
        t.busy = true;
        ++running;
        return true;
    };

    for (;;) {
        if (cancelled()) break;
        for (auto& t : impl_->transfers) {
            if (stop || next >= requests.size()) break;
            if (t->busy) continue;
            // Taken before any check, so a request that cannot start is reported once and not
            // tried again.
            const std::size_t i = next++;
            if (std::chrono::steady_clock::now() >= limits_.deadline) {
                if (!done(i, nullptr, kPastDeadline, FailureKind::Network)) stop = true;
                continue;
            }
            if (!start(*t, i) && !done(i, nullptr, "dirección o redirección no permitida", FailureKind::Server))
                stop = true;
        }
        if (running == 0 && (stop || next >= requests.size())) break;
        if (running == 0) continue;

        int active = 0;
        lib->multi_perform(multi, &active);
        int queued = 0;
        while (CURLMsg* msg = lib->multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            lib->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // Copied out first, because `msg` is no longer valid once its handle is removed.
            const CURLcode code = msg->data.result;
            lib->multi_remove_handle(multi, msg->easy_handle);
            t->busy = false;
            --running;
            bool goOn = true;
            if (code == CURLE_OK) {
                // The receiver may move the body out; start() clears it before the next use.
                goOn = done(t->index, &t->body, std::string(), FailureKind::None);
            } else {
                long status = 0;
                lib->easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
                goOn = done(t->index, nullptr, Phrase(*lib, code, status, *t), KindOf(code, *t));
            }
            if (!goOn) stop = true;
        }
        // Wakes on activity or after 100 ms at the latest, so the loop soon looks at the cancel
        // flag again even on a silent connection.
        if (running > 0) lib->multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // Transfers still running after a cancel are dropped.
    for (auto& t : impl_->transfers) {
        // These get no `done` call. Removing them lets the same handles be added again by the next
        // batch.
        if (!t->busy) continue;
        lib->multi_remove_handle(multi, t->curl);
        t->busy = false;
    }
}

}  // namespace content
