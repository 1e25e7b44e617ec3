#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

/// A fresh folder under the system temp dir, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

/// Reads a whole file as bytes; empty when missing.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

/// The read-only shared folder with fixtures and tools (GEMELAS_SHARED_DIR).
std::filesystem::path SharedDir();
/// Where tests leave artifacts a person may look at (screenshots, contact sheets).
std::filesystem::path ArtifactsDir();

}  // namespace testing_support
