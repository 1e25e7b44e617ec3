#pragma once
// The real solo screen "Progresivo" on a headless engine, reached as a deep link would:
// analytics ready, player data loaded, deck catalogue built. Small level lists of 2 × 2 boards
// stand in for the packed ones; helpers play the board by tapping its cards.
#include "board/board_templates.h"
#include "board/memory_card.h"
#include "board/tablero_fichas.h"
#include "data/global_data_manager.h"
#include "decks/content_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "services/services_manager.h"
#include "session/level_manager.h"
#include "session/progresivo_screen.h"
#include "ui/scene_param.h"
#include "session/ui_game_over.h"
#include "session/ui_pause_game.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/services_start.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace solo_test {

inline constexpr const char* kHeader = "MainCanvas/SafeArea/Encabezado";
inline constexpr const char* kMarcadores = "MainCanvas/SafeArea/Encabezado/Marcadores";
inline constexpr const char* kResultados = "MainCanvas/UIGameOver";
inline constexpr const char* kPausa = "MainCanvas/UIPauseGame";
inline constexpr const char* kError = "MainCanvas/MenuErrorCarga";

/// A list of `count` 2 × 2 boards on "c_animales": thresholds 800/1200/1500, time bonus 500
/// complete up to 30 s and gone at 90 s.
inline std::string Lista(int count, const nlohmann::json& extra = nlohmann::json::object()) {
    nlohmann::json levels = nlohmann::json::array();
    for (int i = 1; i <= count; ++i) {
        nlohmann::json level = {{"levelName", "Nivel " + std::to_string(i)},
                                {"levelNumber", i},
                                {"filas", 2},
                                {"columnas", 2},
                                {"tema", "c_animales"},
                                {"puntos1Estrella", 800},
                                {"puntos2Estrella", 1200},
                                {"puntos3Estrella", 1500},
                                {"MinTiempo", 30},
                                {"MaxTiempo", 90},
                                {"puntosTiempo", 500}};
        level.update(extra);
        levels.push_back(level);
    }
    return nlohmann::json{{"levelList", levels}, {"NivelActual", 1}}.dump();
}

class SoloTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        board::RegisterBoardTemplates(*engine);
        engine->screens().Register(session::kProgresivoScreen, [this](engine::Node& root) {
            session::BuildProgresivoScreen(root);
            auto* m = root.Find(session::LevelManager::kNombreNodo)->GetComponent<session::LevelManager>();
            // An empty text plays from the packed list.
            if (!listaNiveles.empty()) m->ListaNiveles = session::ParseLevelList(listaNiveles, session::kLevelListPath);
            if (!listaRapida.empty())
                m->ListaJuegoRapido = session::ParseLevelList(listaRapida, session::kJuegoRapidoListPath);
            m->TiempoLimite = tiempoLimite;
        });
        engine->screens().opened.Add([this](const std::string& name) { opened.push_back(name); });
        StartServices();
        data::GlobalDataManager::Instance();
        decks::ContentManager::Instance().BuildCatalogue();
    }
    void TearDown() override {
        engine->SetTimeScale(1);
        EngineTest::TearDown();
    }

    void StartServices() { testing_support::StartServices(*engine, dir.path()); }

    /// Opens "Progresivo" with these screen parameters, as the level map or the board choice
    /// does, and runs frames until the set-up is over (board dealt, or an error panel shown).
    void Open(const std::string& tJuego, const std::string& nivel, const std::string& tema = "c_animales") {
        auto params = std::make_shared<ui::SceneParam::Map>();
        (*params)["t_juego"] = tJuego;
        (*params)["nivel"] = nivel;
        if (!tema.empty()) (*params)["tema"] = tema;
        ui::SceneParam::Load(session::kProgresivoScreen, params);
        engine->Frame();
        ASSERT_NE(Lm(), nullptr);
        UntilSetUp();
    }
    void UntilSetUp() {
        for (int i = 0; i < 600 && Lm()->EstadoJuego == session::enmEstadoJuego::PreActivo && !Visible(kError); ++i)
            engine->Frame();
        engine->Frame();  // the first frame of play
        engine->audio().ClearPlayed();
    }

    session::LevelManager* Lm() const {
        engine::Node* n = engine->FindNode(session::LevelManager::kNombreNodo);
        return n ? n->GetComponent<session::LevelManager>() : nullptr;
    }
    board::TableroFichas* Board() const { return Lm() ? Lm()->tablero.get() : nullptr; }
    session::UIGameOver* Resultados() const { return engine->FindNode(kResultados)->GetComponent<session::UIGameOver>(); }
    data::GlobalDataManager& Datos() const { return data::GlobalDataManager::Instance(); }

    bool Visible(const std::string& path) const {
        engine::Node* n = engine->FindNode(path);
        return n && n->activeInHierarchy();
    }
    std::string Text(const std::string& path) const {
        engine::Node* n = engine->FindNode(path);
        if (!n) return "<no node " + path + ">";
        auto* label = n->GetComponent<engine::Label>();
        return label ? label->text() : "<no label at " + path + ">";
    }
    std::string Display(const std::string& name) const { return Text(std::string(kMarcadores) + "/" + name + "/Valor"); }

    /// Taps a UI node or a card where a finger would: the centre of what it shows.
    void TapAt(engine::Vec2 screen) {
        engine->input().PushTouchDown(0, screen);
        engine->Frame();
        engine->input().PushTouchUp(0, screen);
        engine->Frame();
    }
    void TapNode(const std::string& path) {
        engine::Node* n = engine->FindNode(path);
        ASSERT_NE(n, nullptr) << path;
        const auto rect = n->WorldRect();
        ASSERT_TRUE(rect) << path;
        const engine::Vec2 c = rect->Center();
        TapAt(n->screenSpace() ? c : engine->camera().WorldToScreen(c));
    }
    void TapCard(const board::MemoryCard& card) { TapAt(engine->camera().WorldToScreen(card.node().position().xy())); }

    /// Finds every pair by tapping its two cards, waiting out the pair's short show.
    void PlayAllPairs() {
        std::map<int, std::vector<board::MemoryCard*>> pairs;
        for (board::MemoryCard* card : Board()->Cards()) pairs[card->codigo].push_back(card);
        for (auto& [codigo, cards] : pairs) {
            ASSERT_EQ(cards.size(), 2u) << "motif " << codigo;
            TapCard(*cards[0]);
            TapCard(*cards[1]);
            RunFrames(15);
        }
    }

    /// Ends the board as if its last pair had just been found with these figures.
    void FinishWith(int puntos, int bonus, float segundos, int movimientos = 12) {
        board::TableroFichas* t = Board();
        ASSERT_NE(t, nullptr);
        t->Jugador[0].Puntos = puntos;
        t->Jugador[0].Bonus = bonus;
        t->Jugador[0].Movimientos = movimientos;
        Lm()->TiempoSegundos = segundos;
        t->Estado = board::enmEstadoTablero::Inactivo;
        t->FinTablero.Raise();
    }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const auto& p : engine->audio().played()) names.push_back(p.clip);
        return names;
    }
    std::vector<nlohmann::json> Lines(const std::string& file) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics" / file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    /// The logged events called `name`.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& e : Lines("events.jsonl"))
            if (e.value("event", "") == name) out.push_back(e);
        return out;
    }

    std::string listaNiveles = Lista(10);
    std::string listaRapida = Lista(6);
    float tiempoLimite = -1;
    std::vector<std::string> opened;
};

}  // namespace solo_test
