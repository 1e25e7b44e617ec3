#include "decks/level_select_manager.h"

#include "data/enm_tipo_juego.h"
#include "data/global_data_manager.h"
#include "data/preference_keys.h"
#include "decks/boton_deck.h"
#include "decks/content_manager.h"
#include "decks/screen_names.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "platform/analytics/standard_names.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "ui/scene_param.h"
#include "shell/sound_manager.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace decks {

void LevelSelectManager::Start() {
    const std::string& screen = engine().screens().currentName();
    if (screen == kMDeck || screen == kMDeckMulti) {
        const float last = engine().preferences().GetFloat(data::pref::LAST_SCROLL_POS, 0.0f);
        if (last != 0.0f) {
            if (engine::Node* content = ScrollContent.get()) {
                engine::Vec3 p = content->position();
                p.y = last;
                content->SetPosition(p);
            }
        }
        setDeckButtons = true;
        RefrescarBotones();
    } else if (screen == kMNivel || screen == kMNivelMulti) {
        Tema = ui::SceneParam::getParam("tema");
    }
}

void LevelSelectManager::OnEnable() {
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

void LevelSelectManager::ConSonidoBoton(std::function<void()> accion) {
    if (!data::GlobalDataManager::Instance().GameSound()) {
        accion();
        return;
    }
    auto& sonido = shell::SoundManager::Instance();
    sonido.PlayBoton();
    Invoke(sonido.ButtonSoundLength(), std::move(accion));
}

void LevelSelectManager::LoadSceneNivel(const std::string& tema) {
    Tema = tema;
    if (engine::Node* content = ScrollContent.get()) {
        engine().preferences().SetFloat(data::pref::LAST_SCROLL_POS, content->position().y);
        engine().preferences().Save();
    }
    const bool versus = data::GlobalDataManager::TipoJuegoSeleccionado() == data::enmTipoJuego::Multiplayer;
    ConSonidoBoton([screen = std::string(versus ? kMNivelMulti : kMNivel), tema = Tema] {
        ui::SceneParam::Load(screen, "tema", tema);
    });
}

void LevelSelectManager::LoadSceneGame(int nivel) {
    Nivel = nivel;
    ConSonidoBoton([tema = Tema, nivel] {
        const bool rapido = data::GlobalDataManager::TipoJuegoSeleccionado() == data::enmTipoJuego::JuegoRapido;
        services::ServicesManager::Instance().LogEvent(
            rapido ? services::EventIds::event_juego_rapido : services::EventIds::event_juego_multiplayer,
            {{analytics::kParameterLevel, nivel}, {"Tema", tema}});
        auto params = std::make_shared<ui::SceneParam::Map>();
        (*params)["t_juego"] = rapido ? "rapido" : "vs";
        (*params)["tema"] = tema;
        (*params)["nivel"] = std::to_string(nivel);
        ui::SceneParam::Load(rapido ? kProgresivo : kJuegoMultijugador, params);
    });
}

void LevelSelectManager::VolverDecks() {
    const bool versus = data::GlobalDataManager::TipoJuegoSeleccionado() == data::enmTipoJuego::Multiplayer;
    engine().screens().Load(versus ? kMDeckMulti : kMDeck);
}

void LevelSelectManager::LoadSceneHome() {
    ConSonidoBoton([] { engine::Engine::Current().screens().Load(kMenu); });
}

void LevelSelectManager::ExposeState(nlohmann::json& state) const {
    state["Tema"] = Tema;
    state["Nivel"] = Nivel;
    state["setDeckButtons"] = setDeckButtons;
    if (const engine::Node* content = ScrollContent.get()) state["ScrollContent"] = content->Path();
}

}  // namespace decks
