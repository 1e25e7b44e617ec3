/*
 * Looks up asset files by relative name across an ordered list of root folders. AddRoot fills the
 * list, and Find and List walk it in order, so where two roots hold the same name the one added
 * first wins. Default builds the usual list, which makes the order of its AddRoot calls the order
 * of precedence.
 */
#include "engine/store/resources.h"

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

#include <algorithm>
#include <map>

namespace engine {

void Resources::AddRoot(const std::filesystem::path& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return;
    const auto canonical = std::filesystem::weakly_canonical(root, ec);
    // Roots are compared in canonical form, so the same folder reached through `..` or a link is
    // added once and List does not scan it twice.
    if (std::find(roots_.begin(), roots_.end(), canonical) == roots_.end()) roots_.push_back(canonical);
}

// Judges the name by its text alone, without touching the disk.
static bool SafeRelative(const std::string& name) {
    const std::filesystem::path p(name);
    if (name.empty() || p.is_absolute()) return false;
    // Compares whole path parts: "a/../b" is refused, while "a..b" is an ordinary name and passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::filesystem::path> Resources::Find(const std::string& name, bool logMissing) const {
    if (!SafeRelative(name)) {
        Log::Error("resource name '" + name + "' is not a plain relative name");
        return std::nullopt;
    }
    std::error_code ec;
    for (const auto& root : roots_) {
        auto candidate = root / name;
        // A folder satisfies this test as well as a file.
        if (std::filesystem::exists(candidate, ec)) return candidate;
    }
    if (logMissing) Log::Error("missing resource '" + name + "' (looked in " + std::to_string(roots_.size()) + " asset folders)");
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(const std::string& name) const {
    auto path = Find(name);
    if (!path) return std::nullopt;
    return ReadWholeFile(*path);
}

std::vector<std::filesystem::path> Resources::List(const std::string& folder) const {
    // The map does two jobs: its keys put the result in file name order, and emplace ignores a
    // name already present, so the file from the earlier root is kept.
    std::map<std::string, std::filesystem::path> byName;
    if (!SafeRelative(folder)) return {};
    std::error_code ec;
    for (const auto& root : roots_) {
        const auto dir = root / folder;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.is_regular_file()) byName.emplace(entry.path().filename().string(), entry.path());
    }
    std::vector<std::filesystem::path> out;
    for (auto& [name, path] : byName) out.push_back(path);
    return out;
}

Resources Resources::Default(const std::filesystem::path& exe) {
    Resources r;
    const auto dir = exe.parent_path();
    r.AddRoot(dir / "assets");
    r.AddRoot(dir / "generated" / "assets");
    // For /opt/g/bin/game, dir is /opt/g/bin and this is /opt/g/share/gemelas/assets.
    const auto installed = dir.parent_path() / "share" / "gemelas" / "assets";
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) {
        // An installed game reads only what was installed with it: a file left out of the
        // install shows up as missing instead of being read from a source tree that happens to
        // still be on this machine.
        r.AddRoot(installed);
        return r;
    }
#ifdef GEMELAS_SOURCE_ASSETS
    r.AddRoot(GEMELAS_SOURCE_ASSETS);
#endif
#ifdef GEMELAS_GENERATED_DIR
    r.AddRoot(std::filesystem::path(GEMELAS_GENERATED_DIR) / "assets");
#endif
    return r;
}

}  // namespace engine
