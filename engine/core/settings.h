#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {

/// The game's settings: defaults packed as assets/settings.json, nested by the dots of their
/// names ({"content": {"host": ...}} is "content.host"), overridden by a `--config` file.
///
/// Every numeric setting has a range (packed as assets/settings_ranges.json, by full name:
/// {"content.file_timeout_seconds": [0, 86400]}); an integer setting takes only whole numbers
/// in it, a float setting any finite number in it. A numeric setting without an entry is held
/// to what its reader can take: a 32-bit integer, or a float from -1e9 to 1e9.
class Settings {
public:
    Settings() = default;
    explicit Settings(nlohmann::json defaults, nlohmann::json ranges = nlohmann::json::object())
        : values_(std::move(defaults)), ranges_(std::move(ranges)) {}

    /// Applies overrides; every leaf must name a known setting of the same type. Returns the
    /// error naming the first bad setting, and applies nothing then.
    std::optional<std::string> Override(const nlohmann::json& overrides);
    /// Reads a JSON file of overrides; errors name the file or the setting.
    std::optional<std::string> OverrideFromFile(const std::string& path);

    bool Has(const std::string& name) const;
    std::string GetString(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    int GetInt(const std::string& name) const;
    double GetDouble(const std::string& name) const;
    /// Sets a known setting (tests); false when unknown or of another type.
    bool Set(const std::string& name, nlohmann::json value);

    const nlohmann::json& values() const { return values_; }

private:
    const nlohmann::json* Lookup(const std::string& name) const;
    std::optional<std::string> Check(const nlohmann::json& known, const nlohmann::json& given,
                                     const std::string& prefix) const;
    nlohmann::json values_ = nlohmann::json::object();
    nlohmann::json ranges_ = nlohmann::json::object();
};

}  // namespace engine
