#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace content {

/// The base URL of the content host (files are at BASE/KEY/NAME) from the setting
/// "content.host". Empty means the development host built with the game: the first
/// "content-host" folder beside one of the packed asset folders (`assetRoots`), else the
/// one in the build's generated folder, as a file:// URL. Only http://, https:// and
/// file:// are accepted; anything else gives nullopt with `error` set.
std::optional<std::string> ResolveContentHost(const std::string& setting,
                                              const std::vector<std::filesystem::path>& assetRoots,
                                              std::string* error);

/// A file:// URL for an absolute folder, with the characters URLs cannot hold escaped.
std::string FileUrl(const std::filesystem::path& folder);

}  // namespace content
