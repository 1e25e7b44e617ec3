/*
 * Handles the three answers of a rating prompt. Awake resolves the store address and wires each
 * button to its method; each method plays the button sound, logs its own event, records the answer
 * in the player data and hides the node. RateNow and DontRate both turn the prompt off through
 * SetRateApp(false), while RateLater leaves that to the data manager's own RateLater.
 */
#include "shell/ui_rate_app.h"

#include "data/global_data_manager.h"
#include "engine/core/engine.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "shell/sound_manager.h"
#include "shell/store_pages.h"
#include "ui/game_button.h"
#include "ui/parts.h"

#include <nlohmann/json.hpp>

namespace shell {

void UIRateApp::Awake() {
    // An address set before Awake is kept; the setting only fills an empty one.
    if (urlStore.empty()) urlStore = StorePage(kStoreApp);
    const engine::Node& caja = ui::RequireNode(node(), "Caja");
    btnDontRate = &ui::RequireNode(caja, "DontRate");
    // Takes a path under "Caja" and a member function, so the three buttons share one wiring;
    // subs_ holds the subscriptions.
    const auto bind = [this, &caja](const char* path, void (UIRateApp::*accion)()) {
        auto& boton = ui::Require<ui::GameButton>(caja, path);
        subs_.Add(boton, boton.onClick, [this, accion] { (this->*accion)(); });
    };
    bind("RateNow", &UIRateApp::RateNow);
    bind("RateLater", &UIRateApp::RateLater);
    bind("DontRate", &UIRateApp::DontRate);
}

void UIRateApp::setDontRate(bool show) {
    // Does nothing when the button node is gone or Awake has not found it yet.
    if (engine::Node* boton = btnDontRate.get()) boton->SetActive(show);
}

void UIRateApp::RateNow() {
    SoundManager::Instance().PlayBoton();
    services::ServicesManager::Instance().LogEvent(services::EventIds::event_rate_now);
    Ocultar();
    engine().OpenURL(urlStore);
    data::GlobalDataManager::Instance().SetRateApp(false);
}

void UIRateApp::RateLater() {
    SoundManager::Instance().PlayBoton();
    data::GlobalDataManager::Instance().RateLater();
    services::ServicesManager::Instance().LogEvent(services::EventIds::event_rate_later);
    Ocultar();
}

void UIRateApp::DontRate() {
    SoundManager::Instance().PlayBoton();
    services::ServicesManager::Instance().LogEvent(services::EventIds::event_rate_dont);
    data::GlobalDataManager::Instance().SetRateApp(false);
    Ocultar();
}

void UIRateApp::Ocultar() { node().SetActive(false); }

void UIRateApp::ExposeState(nlohmann::json& state) const {
    const engine::Node* boton = btnDontRate.get();
    state["btnDontRate"] = boton && boton->activeSelf();
    state["urlStore"] = urlStore;
}

}  // namespace shell
