#pragma once
#include "platform/content/catalog.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace content {

/// The downloaded files on the device: `<root>/KEY/NAME`, with an index (`<root>/index.json`)
/// of the files verified so far (size, modification time, SHA-256). A file counts as present
/// only when its size and digest match the catalogue; it is hashed again whenever its size
/// or modification time differ from what the index recorded. Files that fail the check are
/// deleted. Safe to use from several threads; callers hold `KeyLock(key)` while they work on
/// one deck so two jobs never write the same file.
class ContentCache {
public:
    explicit ContentCache(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    /// `<root>/KEY/NAME`; the catalogue only holds plain keys and names.
    std::filesystem::path FilePath(const std::string& key, const CatalogFile& file) const;

    bool IsPresent(const std::string& key, const CatalogFile& file);
    /// The bytes of `deck` still to fetch: the sizes of its files that are not present.
    std::int64_t MissingBytes(const CatalogDeck& deck);
    /// Writes verified bytes atomically (not flushed: a file lost to a power cut is found by
    /// the checks and fetched again) and records them; the reason on failure.
    std::optional<std::string> Store(const std::string& key, const CatalogFile& file, std::string_view bytes);
    /// Forgets and deletes a cached file found unusable later (an image that does not decode),
    /// so the next download fetches it again.
    void Discard(const std::string& key, const CatalogFile& file);
    /// Writes the index when something changed.
    void SaveIndex();

    std::mutex& KeyLock(const std::string& key);

private:
    struct Entry {
        std::int64_t size = 0;
        std::int64_t mtime = 0;
        std::string sha256;
    };
    void LoadIndex();
    void Forget(const std::string& id);

    std::filesystem::path root_;
    std::mutex mutex_;  // guards entries_, dirty_, keyLocks_
    std::map<std::string, Entry> entries_;
    bool dirty_ = false;
    std::map<std::string, std::mutex, std::less<>> keyLocks_;
};

}  // namespace content
