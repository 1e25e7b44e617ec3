#pragma once
#include "engine/store/preferences.h"

#include <filesystem>

namespace engine {
class Engine;
}

namespace consent {

/// The application's shared preferences: a store apart from the game's own preferences, where
/// a TCF consent platform leaves its "IABTCF_*" keys for the ad and analytics SDKs to read,
/// and where the consent SDK keeps its own state. "application_preferences.json" in the data
/// folder. Each reader opens it afresh, so it always sees the last saved answer.
class ApplicationPreferences {
public:
    explicit ApplicationPreferences(const engine::Engine& engine);

    static std::filesystem::path File(const engine::Engine& engine);

    engine::Preferences& store() { return store_; }
    std::string GetString(const std::string& key) const { return store_.GetString(key); }
    int GetInt(const std::string& key, int defaultValue = 0) const { return store_.GetInt(key, defaultValue); }

private:
    engine::Preferences store_;
};

}  // namespace consent
