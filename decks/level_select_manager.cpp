/*
 * Drives both the deck list and the board selection screens, with one component that tells them
 * apart by what it finds. Choosing a deck stores the scroll position and opens the board screen
 * with the deck as a parameter; there Start reads it back, and choosing a board starts the game
 * with deck, level and mode. On the deck list, the download notifications also redraw the buttons.
 */
#include "decks/level_select_manager.h"

#include "data/enm_tipo_juego.h"
#include "data/global_data_manager.h"
#include "data/preference_keys.h"
#include "decks/boton_deck.h"
#include "decks/boton_tablero.h"
#include "decks/content_manager.h"
#include "decks/selection_paths.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "platform/analytics/standard_names.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "ui/game_button.h"
#include "ui/parts.h"
#include "ui/scene_param.h"
#include "ui/screen_names.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace decks {
namespace {
bool Versus() { return data::GlobalDataManager::TipoJuegoSeleccionado() == data::enmTipoJuego::Multiplayer; }
}  // namespace

void LevelSelectManager::Awake() {
    const engine::Node& root = *node().parent();
    if (!ScrollContent) ScrollContent = root.Find(paths::kScrollContent);
    auto& inicio = ui::Require<ui::GameButton>(root, paths::kBotonInicio);
    // The presence of the scrolling list decides the role: with it the home button runs
    // LoadSceneBackDeck, without it LoadSceneHome.
    const bool deckScreen = ScrollContent.get() != nullptr;
    subs_.Add(inicio, inicio.onClick, [this, deckScreen] { deckScreen ? LoadSceneBackDeck() : LoadSceneHome(); });
    // The back button and the boards are looked up only when there is no deck list.
    if (deckScreen) return;

    auto& volver = ui::Require<ui::GameButton>(root, paths::kBotonVolver);
    subs_.Add(volver, volver.onClick, [this] { VolverDecks(); });
    for (BotonTablero* tablero : ui::RequireNode(root, paths::kTableros).GetComponentsInChildren<BotonTablero>(true)) {
        auto& boton = ui::Require<ui::GameButton>(tablero->node());
        // The number is copied into the handler when it is connected, so a later change to the
        // board's Numero would not alter what the button starts.
        subs_.Add(boton, boton.onClick, [this, numero = tablero->Numero] { LoadSceneGame(numero); });
    }
}

void LevelSelectManager::Start() {
    const std::string& screen = engine().screens().currentName();
    if (screen == ui::screen::kDeck || screen == ui::screen::kDeckMulti) {
        engine::Node& content = ui::RequireNode(*node().parent(), paths::kScrollContent);
        const float last = engine().preferences().GetFloat(data::pref::LAST_SCROLL_POS, 0.0f);
        // Zero doubles as "nothing saved", the default of the read above, and leaves the list
        // where the screen builder put it. Otherwise only y is replaced.
        if (last != 0.0f) {
            engine::Vec3 p = content.position();
            p.y = last;
            content.SetPosition(p);
        }
        // Until this is set, OnDescarga does not redraw. The refresh that follows picks up any
        // deck state that changed before then.
        setDeckButtons = true;
        RefrescarBotones();
    } else if (screen == ui::screen::kNivel || screen == ui::screen::kNivelMulti) {
        Tema = ui::SceneParam::getParam("tema");
    }
}

void LevelSelectManager::OnEnable() {
    // The events are static and outlive this screen, while the handlers hold this. OnDisable must
    // therefore remove both tokens, or a later pass would call into a destroyed component.
    tokenInicio_ = ContentManager::OnDownloadInit.Add([this] { OnDescarga(); });
    tokenFin_ = ContentManager::OnContentDownloadCompleted.Add([this] { OnDescarga(); });
}

void LevelSelectManager::OnDisable() {
    ContentManager::OnDownloadInit.Remove(tokenInicio_);
    ContentManager::OnContentDownloadCompleted.Remove(tokenFin_);
}

void LevelSelectManager::OnDescarga() {
    if (setDeckButtons) RefrescarBotones();
}

void LevelSelectManager::RefrescarBotones() {
    engine::Node* content = ScrollContent.get();
    if (!content) return;
    for (BotonDeck* boton : content->GetComponentsInChildren<BotonDeck>()) boton->Refrescar();
}

void LevelSelectManager::LoadSceneNivel(const std::string& tema) {
    Tema = tema;
    if (engine::Node* content = ScrollContent.get()) {
        // Saved before the screen changes, while the list still exists; Start restores it on the
        // next visit.
        engine().preferences().SetFloat(data::pref::LAST_SCROLL_POS, content->position().y);
        engine().preferences().Save();
    }
    ui::SceneParam::Load(Versus() ? ui::screen::kNivelMulti : ui::screen::kNivel, "tema", Tema);
}

void LevelSelectManager::LoadSceneGame(int nivel) {
    Nivel = nivel;
    const bool rapido = data::GlobalDataManager::TipoJuegoSeleccionado() == data::enmTipoJuego::JuegoRapido;
    services::ServicesManager::Instance().LogEvent(
        rapido ? services::EventIds::event_juego_rapido : services::EventIds::event_juego_multiplayer,
        {{analytics::kParameterLevel, Nivel}, {"Tema", Tema}});
    // Parameters travel as text, so level 12 is passed as "12". The mode goes along as "rapido" or
    // "vs", in agreement with the screen chosen below.
    auto params = std::make_shared<ui::SceneParam::Map>();
    (*params)["t_juego"] = rapido ? "rapido" : "vs";
    (*params)["tema"] = Tema;
    (*params)["nivel"] = std::to_string(Nivel);
    ui::SceneParam::Load(rapido ? ui::screen::kProgresivo : ui::screen::kMultijugador, params);
}

// A plain screen change (not SceneParam::Load): the screen parameters stay as they are.
void LevelSelectManager::VolverDecks() {
    engine().screens().Load(Versus() ? ui::screen::kDeckMulti : ui::screen::kDeck);
}

void LevelSelectManager::LoadSceneHome() { engine().screens().Load(ui::screen::kMenu); }

void LevelSelectManager::ExposeState(nlohmann::json& state) const {
    state["Tema"] = Tema;
    state["Nivel"] = Nivel;
    state["setDeckButtons"] = setDeckButtons;
    if (const engine::Node* content = ScrollContent.get()) state["ScrollContent"] = content->Path();
}

}  // namespace decks
