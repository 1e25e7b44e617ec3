/*
 * Keeps downloaded deck files on disk and remembers which of them have already been verified.
 * IsPresent compares a file with its index entry and computes the digest only when they disagree;
 * Store adds entries for new files. Index changes stay in memory until SaveIndex writes them to
 * index.json. mutex_ guards the entries, the dirty flag and the table of per-deck locks.
 */
#include "platform/content/content_cache.h"

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "platform/content/sha256.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace content {
namespace {

struct FileStat {
    std::int64_t size = 0;
    std::int64_t mtime = 0;
};

// Gives nothing for a missing path or a directory. Times are in nanoseconds, so 2 s and 5 ns
// become 2,000,000,005 and two writes within one second can be told apart.
std::optional<FileStat> Stat(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStat{static_cast<std::int64_t>(st.st_size),
                    static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::string Id(const std::string& key, const std::string& name) { return key + "/" + name; }

}  // namespace

ContentCache::ContentCache(std::filesystem::path root) : root_(std::move(root)) {
    LoadIndex();
}

std::filesystem::path ContentCache::FilePath(const std::string& key, const CatalogFile& file) const {
    return root_ / key / file.name;
}

// A missing index is normal on a first run and gives no warning; files found later are simply
// hashed again.
void ContentCache::LoadIndex() {
    const auto path = root_ / "index.json";
    const auto text = engine::ReadWholeFile(path);
    if (!text) return;
    try {
        const auto doc = nlohmann::json::parse(*text);
        for (const auto& [id, e] : doc.at("files").items())
            entries_[id] = Entry{e.at("size").get<std::int64_t>(), e.at("mtime").get<std::int64_t>(),
                                 e.at("sha256").get<std::string>()};
    } catch (const std::exception& e) {
        // The loop may have added some entries before the exception, so those are dropped as well.
        entries_.clear();
        engine::Log::Warning("content cache index '" + path.string() + "' is unreadable (" + e.what() +
                             "); cached files will be checked again");
    }
}

// The lock is held through the write, so no entry can be added between writing the file and
// clearing dirty_. After a failed write dirty_ stays set and the next call tries again.
void ContentCache::SaveIndex() {
    std::lock_guard lock(mutex_);
    if (!dirty_) return;
    nlohmann::json files = nlohmann::json::object();
    for (const auto& [id, e] : entries_) files[id] = {{"size", e.size}, {"mtime", e.mtime}, {"sha256", e.sha256}};
    const nlohmann::json doc = {{"version", 1}, {"files", files}};
    if (auto error = engine::WriteFileAtomically(root_ / "index.json", doc.dump(1), false)) {
        engine::Log::Warning("content cache index not saved: " + *error);
        return;
    }
    dirty_ = false;
}

// Takes mutex_ itself, so IsPresent calls it outside its own locked blocks.
void ContentCache::Forget(const std::string& id) {
    std::lock_guard lock(mutex_);
    if (entries_.erase(id)) dirty_ = true;
}

// Tests run from cheap to costly: existence, size, index entry, digest. A file that fails the size
// or digest test is deleted, so this query can change the disk.
bool ContentCache::IsPresent(const std::string& key, const CatalogFile& file) {
    const auto path = FilePath(key, file);
    const std::string id = Id(key, file.name);
    const auto stat = Stat(path);
    if (!stat) {
        Forget(id);
        return false;
    }
    auto discard = [&] {
        Forget(id);
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return false;
    };
    if (stat->size != file.size) return discard();
    {
        // The block releases the lock before hashing, so a large file does not hold up other
        // threads. The digest is compared too, which makes a changed catalogue entry force a fresh
        // check.
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(id);
        if (it != entries_.end() && it->second.size == stat->size && it->second.mtime == stat->mtime &&
            it->second.sha256 == file.sha256)
            return true;
    }
    const auto digest = Sha256OfFile(path);
    if (!digest || *digest != file.sha256) return discard();
    std::lock_guard lock(mutex_);
    // Records the time read before hashing. If the file was modified meanwhile, the times differ
    // at the next call and it is hashed again.
    entries_[id] = Entry{stat->size, stat->mtime, *digest};
    dirty_ = true;
    return true;
}

void ContentCache::Discard(const std::string& key, const CatalogFile& file) {
    Forget(Id(key, file.name));
    std::error_code ec;
    std::filesystem::remove(FilePath(key, file), ec);
}

// Counts whole files: with sizes 100 and 250 and only the second missing, the result is 250. It
// may hash files and delete bad ones through IsPresent.
std::int64_t ContentCache::MissingBytes(const CatalogDeck& deck) {
    std::int64_t missing = 0;
    for (const auto& file : deck.files)
        if (!IsPresent(deck.key, file)) missing += file.size;
    return missing;
}

// Records the catalogue's digest without hashing `bytes`, so the caller must have verified them.
// The file is examined after writing because the entry needs its final modification time.
std::optional<std::string> ContentCache::Store(const std::string& key, const CatalogFile& file, std::string_view bytes) {
    const auto path = FilePath(key, file);
    if (auto error = engine::WriteFileAtomically(path, bytes, false)) return error;
    const auto stat = Stat(path);
    if (!stat) return "cannot read back " + path.string();
    std::lock_guard lock(mutex_);
    entries_[Id(key, file.name)] = Entry{stat->size, stat->mtime, file.sha256};
    dirty_ = true;
    return std::nullopt;
}

// Returns the deck's mutex unlocked; mutex_ is released on return, so waiting for one deck does
// not block the index. try_emplace builds the mutex in place, as it can be neither copied nor
// moved.
std::mutex& ContentCache::KeyLock(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = keyLocks_.find(key);
    if (it == keyLocks_.end()) it = keyLocks_.try_emplace(key).first;
    return it->second;
}

}  // namespace content
