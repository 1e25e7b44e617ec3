#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <mutex>

namespace analytics {

/// An append-only log of JSON documents, one per line. Each line is written with one call and
/// flushed, so a crash can at worst cut the last line short. Safe from any thread.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

    /// False (and logged) when the line could not be written.
    bool Append(const nlohmann::json& line);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::mutex mutex_;
};

}  // namespace analytics
