/*
 * Turns the content.host setting into a base URL to which a key and a file name can be appended. A
 * setting that is given is only checked for its scheme and trimmed; an empty one starts a search
 * for a local folder, which FileUrl turns into a URL.
 */
#include "platform/content/content_host.h"

#include <cstdio>

namespace content {

std::string FileUrl(const std::filesystem::path& folder) {
    std::string url = "file://";
    for (const unsigned char c : std::filesystem::absolute(folder).lexically_normal().string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url.push_back(static_cast<char>(c));
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    while (url.size() > 8 && url.back() == '/') url.pop_back();
    return url;
}

std::optional<std::string> ResolveContentHost(const std::string& setting,
                                              const std::vector<std::filesystem::path>& assetRoots,
                                              std::string* error) {
    if (setting.empty()) {
        std::error_code ec;
        // The first root that has the folder wins: /game/assets leads to /game/content-host. With
        // `ec`, a folder that cannot be examined counts as absent instead of throwing.
        for (const auto& root : assetRoots) {
            const auto candidate = root.parent_path() / "content-host";
            if (std::filesystem::is_directory(candidate, ec)) return FileUrl(candidate);
        }
#ifdef GEMELAS_GENERATED_DIR
        return FileUrl(std::filesystem::path(GEMELAS_GENERATED_DIR) / "content-host");
#else
        if (error) *error = "no content-host folder beside the packed assets; set content.host";
        return std::nullopt;
#endif
    }
    std::string base = setting;
    const bool known = base.rfind("http://", 0) == 0 || base.rfind("https://", 0) == 0 || base.rfind("file://", 0) == 0;
    if (!known) {
        if (error) *error = "content.host '" + setting + "' must start with http://, https:// or file://";
        return std::nullopt;
    }
    while (!base.empty() && base.back() == '/' && base.find("://") + 3 < base.size()) base.pop_back();
    return base;
}

}  // namespace content
