#pragma once
// Brings the game's services up on a headless engine, as the splash screen does.
#include "engine/core/engine.h"
#include "services/services_manager.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testing_support {

/// Publishes `remote` (JSON text) as the remote values in `dir`, starts the services and runs
/// frames until they are up with those values or 300 frames have passed.
inline void StartServices(engine::Engine& engine, const std::filesystem::path& dir, const std::string& remote = "{}") {
    WriteFile(dir / "remote.json", remote);
    ASSERT_TRUE(engine.settings().Set("remote_config.url", "file://" + (dir / "remote.json").string()));
    auto& servicios = services::ServicesManager::Instance();
    servicios.InitServicios();
    for (int i = 0; i < 300 && !(servicios.Disponible() && servicios.RemoteConfigLoaded()); ++i) engine.Frame();
    ASSERT_TRUE(servicios.Disponible());
}

}  // namespace testing_support
