#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine {

/// The game's settings: defaults packed as assets/settings.json, nested by the dots of their
/// names ({"content": {"host": ...}} is "content.host"), overridden by a `--config` file.
class Settings {
public:
    Settings() = default;
    explicit Settings(nlohmann::json defaults) : values_(std::move(defaults)) {}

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
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
