#pragma once
// Real file-system faults for tests, made without special rights (tests may run as root, who
// reads and writes through any permission).
#include <filesystem>

#include <csignal>
#include <sys/resource.h>

namespace testing_support {

/// Makes `path` a file that exists but cannot be read: a link to this process's own memory,
/// whose first bytes are unmapped, so every read fails with an I/O error (EIO).
inline void MakeUnreadable(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::create_symlink("/proc/self/mem", path);
}

/// While alive, no file of this process can grow past `bytes`: a write beyond fails as on a
/// full disk (EFBIG instead of ENOSPC, with the same outcome for the writer).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

}  // namespace testing_support
