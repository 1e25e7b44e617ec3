#pragma once
// The real versus screen on a headless engine, reached as a deep link would: analytics ready,
// player data loaded, deck catalogue built. Helpers play the board by tapping its cards.
#include "board/board_templates.h"
#include "board/memory_card.h"
#include "board/tablero_fichas.h"
#include "data/global_data_manager.h"
#include "decks/content_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "services/services_manager.h"
#include "session/level_manager_vs.h"
#include "ui/scene_param.h"
#include "session/ui_game_over_vs.h"
#include "session/versus_screen.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/services_start.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace versus_test {

inline constexpr const char* kPantalla = "JuegoMultijugador";

class VersusTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        board::RegisterBoardTemplates(*engine);
        engine->screens().Register(kPantalla, session::BuildJuegoMultijugador);
        engine->screens().opened.Add([this](const std::string& name) { opened.push_back(name); });
        StartServices();
        data::GlobalDataManager::Instance();
        decks::ContentManager::Instance().BuildCatalogue();
    }

    void StartServices() { testing_support::StartServices(*engine, dir.path()); }

    /// Opens the versus screen as the deck choice does, and runs its first frame.
    void Open(const std::string& nivel, const std::string& tema = "c_animales") {
        auto params = std::make_shared<ui::SceneParam::Map>();
        (*params)["t_juego"] = "vs";
        (*params)["tema"] = tema;
        (*params)["nivel"] = nivel;
        ui::SceneParam::Load(kPantalla, params);
        engine->Frame();
        ASSERT_NE(Lm(), nullptr);
    }

    /// Runs frames until the deck is loaded and the board dealt (the countdown then runs).
    void UntilDealt() {
        for (int i = 0; i < 600 && !(Lm()->tablero() && Lm()->tablero()->Cards().size() > 0); ++i) engine->Frame();
        ASSERT_NE(Lm()->tablero(), nullptr) << "no board was dealt";
        dealtAt = engine->time().scaledTime;
    }
    /// Opens board `nivel` and runs to the end of the countdown.
    void Play(const std::string& nivel) {
        Open(nivel);
        UntilDealt();
        for (int i = 0; i < 200 && Lm()->EstadoJuego() != session::enmEstadoJuego::Activo; ++i) engine->Frame();
        ASSERT_EQ(Lm()->EstadoJuego(), session::enmEstadoJuego::Activo);
        RunFrames(1);
        engine->audio().ClearPlayed();
    }

    session::LevelManagerVs* Lm() const {
        engine::Node* root = engine->screens().currentRoot();
        engine::Node* node = root ? root->Find("LevelManagerVs") : nullptr;
        return node ? node->GetComponent<session::LevelManagerVs>() : nullptr;
    }
    board::TableroFichas& Tablero() const { return *Lm()->tablero(); }
    engine::Node* Find(const std::string& path) const { return engine->FindNode(path); }
    bool Shown(const std::string& path) const {
        engine::Node* n = Find(path);
        return n && n->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        engine::Node* n = Find(path);
        auto* label = n ? n->GetComponent<engine::Label>() : nullptr;
        return label ? label->text() : "<no label at " + path + ">";
    }
    session::UIGameOverVs& Resultados() const {
        return *Find("MainCanvas/UIGameOverVs")->GetComponent<session::UIGameOverVs>();
    }
    void Click(const std::string& path) {
        engine::Node* n = Find(path);
        ASSERT_NE(n, nullptr) << path;
        auto* button = n->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(n->activeInHierarchy()) << path << " is hidden";
        button->Click();
    }
    void Back() {
        engine->input().PushBack();
        engine->Frame();
    }

    /// A quick tap on a card where it stands now; the finger lifts on the next frame.
    void Tap(const board::MemoryCard& card) {
        const engine::Vec2 at = engine->camera().WorldToScreen(card.node().position().xy());
        engine->input().PushTouchDown(0, at);
        engine->input().PushTouchUp(0, at);
        engine->Frame();
        engine->Frame();
    }
    /// The unmatched cards grouped by motif.
    std::map<int, std::vector<board::MemoryCard*>> Pendientes() const {
        std::map<int, std::vector<board::MemoryCard*>> out;
        for (board::MemoryCard* c : Tablero().Cards())
            if (!c->matchFound) out[c->codigo].push_back(c);
        return out;
    }
    /// The side to move finds one pair.
    void FindPair() {
        auto pending = Pendientes();
        ASSERT_FALSE(pending.empty());
        auto& pair = pending.begin()->second;
        ASSERT_GE(pair.size(), 2u);
        Tap(*pair[0]);
        Tap(*pair[1]);
    }
    /// The side to move turns two cards that do not match, and the turn passes (1.1 s).
    void Miss() {
        auto pending = Pendientes();
        ASSERT_GE(pending.size(), 2u);
        Tap(*pending.begin()->second[0]);
        Tap(*std::next(pending.begin())->second[0]);
        RunSeconds(1.2);
    }
    /// Blue finds `azul` pairs, misses, and red finds `rojo` pairs.
    void PlayOut(int azul, int rojo) {
        for (int i = 0; i < azul; ++i) FindPair();
        Miss();
        for (int i = 0; i < rojo; ++i) FindPair();
        RunFrames(2);
    }

    int Plays(const engine::AudioClipPtr& clip) const {
        if (!clip) return -1;
        return static_cast<int>(std::count_if(engine->audio().played().begin(), engine->audio().played().end(),
                                              [&](const auto& p) { return p.clip == clip->name(); }));
    }
    int ButtonBeeps() const {
        return static_cast<int>(std::count_if(engine->audio().played().begin(), engine->audio().played().end(),
                                              [](const auto& p) { return p.clip == "Sounds/BotonBeep"; }));
    }

    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics" / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            auto e = nlohmann::json::parse(line);
            if (e.value("event", "") == name) out.push_back(e);
        }
        return out;
    }
    std::vector<std::string> NonFatalReports() const {
        std::vector<std::string> out;
        std::ifstream in(dir / "analytics" / "nonfatal.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line).value("message", line));
        return out;
    }
    const data::DatosAGuardar& Progreso() const { return data::GlobalDataManager::Instance().datos(); }

    engine::LogCapture log;
    std::vector<std::string> opened;
    double dealtAt = 0;
};

}  // namespace versus_test
