/*
 * Keeps the store in one file of the data folder; File is static, so its path can be had without
 * an instance.
 */
#include "platform/consent/application_preferences.h"

#include "engine/core/engine.h"

namespace consent {

ApplicationPreferences::ApplicationPreferences(const engine::Engine& engine) : store_(File(engine)) {}

std::filesystem::path ApplicationPreferences::File(const engine::Engine& engine) {
    return engine.dataDir() / "application_preferences.json";
}

}  // namespace consent
