#pragma once
#include <string_view>

namespace content {

/// True for a name that can stand alone as one path segment and one URL segment without
/// escaping: 1 to 100 of A-Z a-z 0-9 . _ -, not starting with a dot (so never "." or "..").
/// Deck keys and content file names must be plain before they reach a path or a URL.
constexpr bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace content
