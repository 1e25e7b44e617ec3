#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Replaces `path` with `bytes` atomically: writes a temporary file of its own beside it
/// (a unique name, so concurrent writers of one file never share one), flushes it to storage
/// (unless `flush` is false), renames it over the old one and flushes the folder, so the
/// rename itself survives a power cut. On failure the old file is untouched and the reason is
/// returned (a failed folder flush comes after the file was replaced).
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                               bool flush = true);
/// fsync of a folder's entries; nullopt on success or where the file system has nothing to flush.
std::optional<std::string> FlushFolder(const std::filesystem::path& folder);

/// True when `file` is a temporary name WriteFileAtomically makes for `name`: "NAME.tmp-" and
/// six letters or digits.
bool IsTempFileOf(std::string_view file, std::string_view name);
/// Deletes the temporary files that saves cut short (a crash, a kill, a power cut) left in
/// `folder`: only the names IsTempFileOf gives for `names`, only plain files, and only those no
/// running save still writes (a save holds a lock on its temporary file until its rename).
/// Returns how many were deleted; a folder that cannot be listed is left as it is.
int RemoveLeftoverTemps(const std::filesystem::path& folder, const std::vector<std::string>& names);

/// What reading a whole file found. A file that exists but cannot be opened or read
/// (permission, I/O error, a folder) is `Failed`, never `Missing`: it must not be taken for
/// a first run and written over.
struct FileRead {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Missing;
    std::string bytes;  ///< the content when Read
    std::string error;  ///< why, when Failed

    bool ok() const { return status == Status::Read; }
    bool missing() const { return status == Status::Missing; }
    bool failed() const { return status == Status::Failed; }
};
FileRead ReadFileChecked(const std::filesystem::path& path);

/// Reads a whole file; nullopt when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// Moves a damaged file aside as `<name><suffix>` (replacing an older one) so it can still be
/// recovered; returns false when that failed.
bool MoveAside(const std::filesystem::path& path, const std::string& suffix = ".unreadable");

}  // namespace engine
