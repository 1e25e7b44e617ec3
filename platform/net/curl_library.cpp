/*
 * Opens libcurl at run time and collects the functions the game calls in a table of pointers.
 * LoadCurl runs Load once and gives every caller the same table or the same stored error.
 */
#include "platform/net/curl_library.h"

#include <dlfcn.h>

namespace net {
namespace {

// The soname of Debian's libcurl4 (the OpenSSL build the game is compiled against).
constexpr const char* kSoname = "libcurl.so.4";

struct Loaded {
    CurlLibrary functions{};
    std::string error;
    bool ok = false;
};

// Function is deduced from the pointer passed in, which is declared from curl's own header, so the
// cast restores the right signature. `out` is left alone when the symbol is missing.
template <class Function>
bool Find(void* library, const char* name, Function& out, std::string& error) {
    void* found = dlsym(library, name);
    if (!found) {
        error = std::string(kSoname) + " has no " + name;
        return false;
    }
    out = reinterpret_cast<Function>(found);
    return true;
}

Loaded Load() {
    Loaded l;
    // RTLD_NOW makes unresolved symbols fail here and not in a later call; RTLD_LOCAL keeps the
    // library's symbols out of global lookup. The handle is not closed, because the table's
    // pointers need the library mapped.
    void* library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        l.error = "cannot load " + std::string(kSoname) + ": " + (why ? why : "unknown error");
        return l;
    }
    CurlLibrary& f = l.functions;
    // Needed only during loading, so it stays out of CurlLibrary.
    decltype(&curl_global_init) global_init = nullptr;
    // clang-format off
    if (!Find(library, "curl_global_init", global_init, l.error) ||
        !Find(library, "curl_easy_init", f.easy_init, l.error) ||
        !Find(library, "curl_easy_cleanup", f.easy_cleanup, l.error) ||
        !Find(library, "curl_easy_reset", f.easy_reset, l.error) ||
        !Find(library, "curl_easy_setopt", f.easy_setopt, l.error) ||
        !Find(library, "curl_easy_getinfo", f.easy_getinfo, l.error) ||
        !Find(library, "curl_easy_perform", f.easy_perform, l.error) ||
        !Find(library, "curl_easy_strerror", f.easy_strerror, l.error) ||
        !Find(library, "curl_multi_init", f.multi_init, l.error) ||
        !Find(library, "curl_multi_cleanup", f.multi_cleanup, l.error) ||
        !Find(library, "curl_multi_add_handle", f.multi_add_handle, l.error) ||
        !Find(library, "curl_multi_remove_handle", f.multi_remove_handle, l.error) ||
        !Find(library, "curl_multi_perform", f.multi_perform, l.error) ||
        !Find(library, "curl_multi_poll", f.multi_poll, l.error) ||
        !Find(library, "curl_multi_info_read", f.multi_info_read, l.error))
        return l;
    // clang-format on
    // Once, before any handle exists: curl_global_init is not safe beside other threads' calls.
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.error = std::string(kSoname) + " could not initialise";
        return l;
    }
    l.ok = true;
    return l;
}

}  // namespace

const CurlLibrary* LoadCurl(std::string* error) {
    // Initialisation of a local static runs once, and other threads wait for it. A failure is kept
    // as well: later calls return the same error without trying again.
    static const Loaded loaded = Load();
    if (!loaded.ok) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace net
