/*
 * Gives tests a folder of their own, whole-file reading and writing, and the shared and artifact
 * folders, which environment variables can move.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("gemelas-test-" + std::to_string(rd()) + std::to_string(rd()));
        // Returns false when the folder already exists, so a name in use leads to another try and
        // two tests never share a folder.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, as a destructor must not throw.
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path& path) {
    // A missing file leaves the stream failed and the result empty, so callers can't tell it from
    // an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // A bare file name has no parent, and there is then nothing to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path SharedDir() {
    // Test discovery runs the binaries without the CTest environment, so the configured
    // folder is the fallback.
    const char* env = std::getenv("GEMELAS_SHARED_DIR");
#ifdef GEMELAS_SHARED_DIR_DEFAULT
    return env ? std::filesystem::path(env) : std::filesystem::path(GEMELAS_SHARED_DIR_DEFAULT);
#else
    return env ? std::filesystem::path(env) : std::filesystem::path("../shared");
#endif
}

std::filesystem::path ArtifactsDir() {
    const char* env = std::getenv("GEMELAS_ARTIFACTS");
    auto dir = env ? std::filesystem::path(env) : std::filesystem::temp_directory_path() / "gemelas-artifacts";
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testing_support
