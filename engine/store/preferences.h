#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <string>

namespace engine {

/// The persistent key-value store of integers, floats and strings. Reads of a missing key, or
/// of a key holding another type, give the default. Writes reach storage on `Save()` (and at a
/// clean exit); the file is replaced atomically. Safe to use from several threads.
class Preferences {
public:
    Preferences() = default;
    /// Loads `file`. One that is not a JSON object is logged, moved aside as
    /// "<file>.unreadable" and the store starts empty. One that exists but cannot be read
    /// (permission, I/O error) is logged and left alone: the store starts empty in memory and
    /// is never written over it. A `readOnly` store never writes its file.
    explicit Preferences(std::filesystem::path file, bool readOnly = false);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes the store to its file; false (and logged) when that failed or the store must
    /// not write it. Saves of one store never overlap.
    bool Save();
    bool dirty() const;
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
    bool writable_ = true;
    std::string notWritableReason_;
};

}  // namespace engine
