/*
 * Replaces files so that a reader finds either the old content or the new, and reads them back
 * whole. A save fills a temporary file next to the target and renames it over the target; with
 * `flush`, the bytes and then the folder entry are pushed to storage. A lock held during the save
 * lets RemoveLeftoverTemps tell a running save from an abandoned one, across processes too. For
 * the writing functions nullopt means success and text is the error.
 */
#include "engine/store/atomic_file.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// A descriptor closed when it goes out of scope.
struct Descriptor {
    // Negative means there is nothing to close. A copy would close the same descriptor twice, so
    // instances stay where they are made.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, bool flush) {
    std::error_code ec;
    // The error is not checked here: without the folder mkostemp fails and reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Same folder as the target, because a rename cannot cross file systems. mkostemp writes the
    // chosen letters over the X's in this string.
    std::string temp = path.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return "cannot create " + path.string() + ".tmp-*: " + std::strerror(errno);
    // The lock tells RemoveLeftoverTemps that this temporary file is still being written; a
    // second descriptor keeps it held past the close, until the rename is done.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // A flock lock belongs to the open file, which both descriptors share, so it lasts until
    // `hold` closes on return.
    const Descriptor hold{::fcntl(fd, F_DUPFD_CLOEXEC, 0)};
    auto fail = [&](const std::string& what) {
        // Taken first, since close and unlink may overwrite errno.
        const std::string reason = std::strerror(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return what + " " + temp + ": " + reason;
    };
    // mkostemp creates the file readable by its owner only; fchmod sets the exact mode regardless
    // of the umask.
    if (::fchmod(fd, 0644) != 0) return fail("cannot set the mode of");
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        // A write may take only part: if 4 of 10 bytes went out, the next round asks for 6 from
        // offset 4.
        written += static_cast<std::size_t>(n);
    }
    // Must come before the rename, or a power cut could leave the final name on incomplete
    // content.
    if (flush && ::fsync(fd) != 0) return fail("cannot flush");
    // Some file systems report a write error only at close. `fail` is not used here because it
    // would close the descriptor again.
    if (::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return "cannot close " + temp + ": " + reason;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return "cannot replace " + path.string() + ": " + reason;
    }
    // An error from this step comes after the rename, so the new content is already under the
    // final name.
    if (flush) return FlushFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
    return std::nullopt;
}

bool IsTempFileOf(std::string_view file, std::string_view name) {
    constexpr std::string_view kMark = ".tmp-";
    constexpr std::size_t kRandom = 6;  // mkostemp's XXXXXX, letters and digits
    // For "save.json" the length must be 9 + 5 + 6 = 20, as in "save.json.tmp-aB3xY9". The exact
    // length also keeps the substr calls below in range.
    if (name.empty() || file.size() != name.size() + kMark.size() + kRandom) return false;
    if (file.substr(0, name.size()) != name || file.substr(name.size(), kMark.size()) != kMark) return false;
    for (const char c : file.substr(name.size() + kMark.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

int RemoveLeftoverTemps(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return 0;  // no folder, or one that cannot be listed: nothing to clean
    int removed = 0;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const auto& entry = *it;
        const std::string file = entry.path().filename().string();
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return IsTempFileOf(file, n); }))
            continue;
        // Not a link, not a folder, no device, and no save holds it (a dead writer's lock is gone).
        std::error_code statError;
        if (!entry.is_regular_file(statError) || entry.is_symlink(statError)) continue;
        // The entry may have changed since the check above: O_NOFOLLOW refuses a link, O_NONBLOCK
        // avoids waiting on a pipe, and fstat then looks at the file really opened.
        const Descriptor open{::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
        struct stat st {};
        if (open.fd < 0 || ::fstat(open.fd, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::flock(open.fd, LOCK_EX | LOCK_NB) != 0) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    if (removed > 0)
        Log::Info("removed " + std::to_string(removed) + " temporary file(s) of unfinished saves from " + folder.string());
    return removed;
}

std::optional<std::string> FlushFolder(const std::filesystem::path& folder) {
    // The rename lives in the folder's entries: until they reach storage a power cut can bring
    // back the old file, or on some file systems neither.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "cannot open the folder " + folder.string() + " to flush it: " + std::strerror(errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems cannot flush a folder (EINVAL); their renames need no flush.
    if (result != 0 && error != EINVAL && error != EROFS)
        return "cannot flush the folder " + folder.string() + ": " + std::strerror(error);
    return std::nullopt;
}

FileRead ReadFileChecked(const std::filesystem::path& path) {
    FileRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file or folder is not a failure: the status keeps its default, so callers can
        // tell it from a file that exists but cannot be read.
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.status = FileRead::Status::Failed;
        result.error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return result;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = FileRead::Status::Failed;
            result.error = "cannot read " + path.string() + ": " + std::strerror(errno);
            // Drops what was read so far, so that a partial file is not taken for a whole one.
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Reached only at the end of the file; an empty file counts as read, with no bytes.
    result.status = FileRead::Status::Read;
    return result;
}

// Folds a missing file and a failed read into nullopt; use ReadFileChecked where the difference
// matters.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    FileRead read = ReadFileChecked(path);
    if (!read.ok()) return std::nullopt;
    return std::move(read.bytes);
}

// A file already at the suffixed name is replaced. Returns false if the rename fails, for instance
// when `path` does not exist.
bool MoveAside(const std::filesystem::path& path, const std::string& suffix) {
    std::error_code ec;
    std::filesystem::rename(path, path.string() + suffix, ec);
    return !ec;
}

}  // namespace engine
