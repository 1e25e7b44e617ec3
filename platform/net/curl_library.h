#pragma once
#include <curl/curl.h>

#include <string>

namespace net {

/// libcurl's functions the game calls, found in the library once it is loaded. The game does
/// not link libcurl: it and the two dozen libraries it brings (TLS, SSH, LDAP, Kerberos, IDN)
/// would be mapped into every session, about 4 MiB resident, while most sessions never
/// download anything. It is loaded on the first transfer and stays loaded.
struct CurlLibrary {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_reset) easy_reset;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_info_read) multi_info_read;
};

/// libcurl loaded and initialised (safe from any thread; the first call loads it), or null
/// with `error` saying why when it is not installed or lacks a function.
const CurlLibrary* LoadCurl(std::string* error = nullptr);

}  // namespace net
