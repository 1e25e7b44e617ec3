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
#include "tests/decks/served_decks.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/json_lines.h"
#include "tests/support/services_start.h"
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

class SelectionTest : public ServedDecksTest {
protected:
    void SetUp() override {
        ServeDecks();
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

    void StartServices() { testing_support::StartServices(*engine, dir.path()); }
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

    /// Every analytics event logged so far.
    std::vector<nlohmann::json> Events() const { return testing_support::JsonLines(dir / "analytics" / "events.jsonl"); }

    std::vector<std::string> opened;
    engine::LogCapture log;
};

}  // namespace decks_test
