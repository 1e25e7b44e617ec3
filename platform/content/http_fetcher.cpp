#include "platform/content/http_fetcher.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>

namespace content {
namespace {

struct Transfer {
    std::string body;
    std::int64_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (static_cast<std::int64_t>(t->body.size() + n) > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* t = static_cast<Transfer*>(user);
    return t->cancel && t->cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

std::string SchemeOf(const std::string& url) {
    const auto colon = url.find("://");
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

long Millis(double seconds) { return seconds > 0 ? static_cast<long>(std::ceil(seconds * 1000)) : 0; }

std::string Phrase(CURLcode code, long httpStatus, const Transfer& t) {
    if (t.tooLarge) return "el archivo es mayor de lo que indica el catálogo";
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
        default: return std::string("error de red: ") + curl_easy_strerror(code);
    }
}

}  // namespace

struct HttpFetcher::Handle {
    CURL* curl = nullptr;
    ~Handle() {
        if (curl) curl_easy_cleanup(curl);
    }
};

HttpFetcher::HttpFetcher(FetchLimits limits) : limits_(limits), handle_(std::make_unique<Handle>()) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    handle_->curl = curl_easy_init();
}

HttpFetcher::~HttpFetcher() = default;

std::optional<std::string> HttpFetcher::Fetch(const std::string& url, std::int64_t maxBytes,
                                              const std::atomic<bool>* cancel, std::string* error) {
    CURL* curl = handle_->curl;
    if (!curl) {
        *error = "libcurl no se pudo iniciar";
        return std::nullopt;
    }
    const std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        *error = "dirección o redirección no permitida";
        return std::nullopt;
    }
    Transfer t;
    t.maxBytes = maxBytes;
    t.cancel = cancel;
    t.body.reserve(static_cast<std::size_t>(maxBytes));

    curl_easy_reset(curl);  // keeps the open connection, forgets the last file's options
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "file" ? "file" : scheme.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Gemelas/0.1");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Millis(limits_.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Millis(limits_.fileTimeout));
    if (limits_.stallTimeout > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(limits_.stallTimeout))));
    }
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);

    const CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        *error = Phrase(code, status, t);
        return std::nullopt;
    }
    return std::move(t.body);
}

}  // namespace content
