#pragma once
// The deck, board and level-map screens on a headless engine, reached as a deep link would:
// analytics ready, player data loaded, deck catalogue built. The ten downloadable decks are
// served by a real HTTP server on loopback (two small images each).
#include "data/enm_tipo_juego.h"
#include "data/global_data_manager.h"
#include "decks/boton_deck.h"
#include "decks/boton_nivel.h"
#include "decks/boton_tablero.h"
#include "decks/content_manager.h"
#include "decks/deck_catalog.h"
#include "decks/level_menu.h"
#include "decks/level_select_manager.h"
#include "decks/menu_no_internet.h"
#include "decks/scroll_pager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "decks/board_screen.h"
#include "decks/deck_screen.h"
#include "decks/level_map_screen.h"
#include "services/services_manager.h"
#include "shell/sound_manager.h"
#include "ui/button_sound.h"
#include "ui/screen_names.h"
#include "ui/scene_param.h"
#include "tests/platform/content/loopback_http_server.h"
#include "tests/platform/content/test_content.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace decks_test {

/// The real selection screens; the screens they lead to are empty stand-ins, so a test sees
/// where a choice leads without playing a game.
inline void RegisterScreens(engine::Engine& engine) {
    auto& screens = engine.screens();
    ui::SetButtonSound([]() -> ui::ButtonSound* { return &shell::SoundManager::Instance(); });
    screens.Register(ui::screen::kDeck, decks::BuildDeckScreen);
    screens.Register(ui::screen::kDeckMulti, decks::BuildDeckScreenMulti);
    screens.Register(ui::screen::kNivel, decks::BuildBoardScreen);
    screens.Register(ui::screen::kNivelMulti, decks::BuildBoardScreen);
    screens.Register(ui::screen::kNiveles, decks::BuildLevelMapScreen);
    for (const char* other : {ui::screen::kMenu, ui::screen::kProgresivo, ui::screen::kMultijugador})
        screens.Register(other, [](engine::Node&) {});
}

class SelectionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        for (const auto key : decks::kDownloadableDecks) {
            content.push_back(testing_support::MakeTestDeck(std::string(key), 2));
            for (const auto& [name, bytes] : content.back().files)
                server.Put("/" + content.back().key + "/" + name, bytes);
        }
        testing_support::WriteFile(files / "catalog.json", testing_support::CatalogJson(content));
        EngineTest::SetUp();
        Configure("yes");
        RegisterScreens(*engine);
        engine->screens().opened.Add([this](const std::string& name) { opened.push_back(name); });
        StartServices();
        data::GlobalDataManager::Instance();
        decks::ContentManager::Instance().BuildCatalogue();
    }
    void TearDown() override {
        data::GlobalDataManager::SetTipoJuegoSeleccionado(data::enmTipoJuego::JuegoRapido);
        EngineTest::TearDown();
    }

    void Configure(const std::string& reachable) {
        auto& s = engine->settings();
        ASSERT_TRUE(s.Set("content.catalog", (files / "catalog.json").string()));
        ASSERT_TRUE(s.Set("content.host", server.base()));
        ASSERT_TRUE(s.Set("network.reachable", reachable));
        ASSERT_TRUE(s.Set("content.stall_timeout_seconds", 1.0));
        ASSERT_TRUE(s.Set("content.file_timeout_seconds", 3.0));
    }
    void StartServices() {
        testing_support::WriteFile(dir / "remote.json", "{}");
        ASSERT_TRUE(engine->settings().Set("remote_config.url", "file://" + (dir / "remote.json").string()));
        auto& servicios = services::ServicesManager::Instance();
        servicios.InitServicios();
        for (int i = 0; i < 300 && !(servicios.Disponible() && servicios.RemoteConfigLoaded()); ++i) engine->Frame();
        ASSERT_TRUE(servicios.Disponible());
    }
    void SetSound(bool on) { data::GlobalDataManager::Instance().SetGameSound(on); }

    /// Opens `screen`: one frame builds it at its end, the next starts it.
    void Open(const std::string& screen) {
        engine->screens().Load(screen);
        engine->Frame();
        ASSERT_EQ(engine->screens().currentName(), screen);
        engine->Frame();
    }
    /// Loads `screen` with the one parameter, as the deck choice does, and starts it.
    void OpenWith(const std::string& screen, const std::string& key, const std::string& value) {
        ui::SceneParam::Load(screen, key, value);
        engine->Frame();
        ASSERT_EQ(engine->screens().currentName(), screen);
        engine->Frame();
    }
    /// Runs one download pass of the catalogue to its end.
    void RunPass() {
        auto& manager = decks::ContentManager::Instance();
        bool ended = false;
        const auto token = decks::ContentManager::OnContentDownloadCompleted.Add([&] { ended = true; });
        manager.StartRoutine(manager.DescargaDecksPendientes());
        for (int i = 0; i < 3000 && !ended; ++i) engine->Frame();
        decks::ContentManager::OnContentDownloadCompleted.Remove(token);
        ASSERT_TRUE(ended);
    }
    /// Runs frames until `screen` is open (at most `seconds` of game time).
    void RunUntilScreen(const std::string& screen, double seconds = 30) {
        const double until = engine->time().realTime + seconds;
        while (engine->screens().currentName() != screen && engine->time().realTime < until) engine->Frame();
        ASSERT_EQ(engine->screens().currentName(), screen);
    }

    engine::Node& Root() const { return *engine->screens().currentRoot(); }
    /// A finger down and up at the centre of the node at `path`, as the driver's `tap` does.
    void Tap(const std::string& path) {
        engine::Node* node = Root().Find(path);
        ASSERT_NE(node, nullptr) << path;
        const auto rect = node->WorldRect();
        ASSERT_TRUE(rect) << path;
        const engine::Vec2 at{rect->x + rect->w / 2, rect->y + rect->h / 2};
        engine->input().PushTouchDown(0, at);
        engine->Frame();
        engine->input().PushTouchUp(0, at);
        engine->Frame();
    }
    template <class T>
    std::vector<T*> All() const {
        return Root().GetComponentsInChildren<T>(true);
    }
    template <class T>
    T* One() const {
        auto all = All<T>();
        return all.empty() ? nullptr : all.front();
    }
    decks::BotonDeck* Deck(const std::string& key) const {
        for (auto* b : All<decks::BotonDeck>())
            if (b->DeckKey == key) return b;
        return nullptr;
    }
    decks::BotonNivel* Level(int n) const {
        for (auto* b : All<decks::BotonNivel>())
            if (b->Nivel == n) return b;
        return nullptr;
    }
    decks::LevelSelectManager* Lsm() const { return One<decks::LevelSelectManager>(); }
    decks::MenuNoInternet* Panel() const { return One<decks::MenuNoInternet>(); }
    bool PanelShown() const { return Panel() && Panel()->node().activeInHierarchy(); }

    /// A screenshot for a person to look at, in the artifacts folder.
    void Shot(const std::string& name) {
        const std::filesystem::path folder = testing_support::ArtifactsDir();
        const auto file = folder / name;
        ASSERT_TRUE(engine->backend().Screenshot(*engine, file)) << file;
        EXPECT_GT(std::filesystem::file_size(file), 10000u) << "an almost empty picture: " << file;
    }

    /// Every analytics event logged so far.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(dir / "analytics" / "events.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) events.push_back(nlohmann::json::parse(line));
        return events;
    }

    testing_support::TempDir files;
    testing_support::LoopbackHttpServer server;
    std::vector<testing_support::TestDeck> content;
    std::vector<std::string> opened;
    engine::LogCapture log;
};

}  // namespace decks_test
