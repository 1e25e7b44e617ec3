#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces `path` with `bytes` atomically: writes a temporary file beside it, flushes it to
/// storage (unless `flush` is false) and renames it over the old one. On failure the old file
/// is untouched and the reason is returned.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                               bool flush = true);

/// Reads a whole file; nullopt when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// Moves a damaged file aside as `<name><suffix>` (replacing an older one) so it can still be
/// recovered; returns false when that failed.
bool MoveAside(const std::filesystem::path& path, const std::string& suffix = ".unreadable");

}  // namespace engine
