#pragma once
// A headless engine with helpers to bring the analytics service up and read what it logged.
#include "data/global_data_manager.h"
#include "services/services_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/json_lines.h"
#include "tests/support/services_start.h"
#include "tests/support/temp_dir.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace data_test {

class ManagerTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        data::GlobalDataManager::SetTipoJuegoSeleccionado(data::enmTipoJuego::JuegoRapido);
        EngineTest::TearDown();
    }

    data::GlobalDataManager& Manager() { return data::GlobalDataManager::Instance(); }

    /// Starts the analytics service with `remote` as the published remote values and waits
    /// until it is ready with them.
    void StartServices(const nlohmann::json& remote = nlohmann::json::object()) {
        testing_support::StartServices(*engine, dir.path(), remote.dump());
        ASSERT_TRUE(services::ServicesManager::Instance().RemoteConfigLoaded());
    }

    /// Starts the analytics service with the service unavailable.
    void StartServicesUnavailable() {
        ASSERT_TRUE(engine->settings().Set("analytics.available", false));
        auto& servicios = services::ServicesManager::Instance();
        servicios.InitServicios();
        for (int i = 0; i < 300 && servicios.Estado() == services::enmEstadoServicios::NoInicializado; ++i)
            engine->Frame();
        ASSERT_EQ(servicios.Estado(), services::enmEstadoServicios::NoDisponible);
    }

    /// Every event logged so far, each as its JSON line.
    std::vector<nlohmann::json> Events() const { return testing_support::JsonLines(dir / "analytics" / "events.jsonl"); }

    /// Names of the events logged so far, leaving out user properties.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : Events())
            if (e.contains("event")) names.push_back(e["event"].get<std::string>());
        return names;
    }

    /// The preference store as it is on disk.
    nlohmann::json StoredPreferences() const {
        const std::string text = testing_support::ReadFile(engine->preferences().file());
        return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text);
    }
};

}  // namespace data_test
