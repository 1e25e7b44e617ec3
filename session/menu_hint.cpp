/*
 * Offers a rewarded video in exchange for hints and lets the game go on afterwards. Each time the
 * panel is enabled it checks whether a video is loaded and, if not, asks for one and waits. The
 * press leads through `VerVideo` and `MostrarVideo` to one of two callbacks: `Recompensa` adds the
 * hints and closes once the video is gone, `Cancelar` only asks for another video. Both the close
 * button and the reward end in `Cerrar`, which resumes the game before the panel hides.
 */
#include "session/menu_hint.h"

#include "data/global_data_manager.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/analytics/standard_names.h"
#include "services/ads_control.h"
#include "services/event_ids.h"
#include "services/remote_keys.h"
#include "services/services_manager.h"
#include "session/boton_hint.h"
#include "session/i_level_manager.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/style.h"
#include "ui/waiting.h"

#include <nlohmann/json.hpp>

namespace session {
namespace {

using services::AdsControl;
using services::enmRewardedAdsType;

constexpr float kAncho = 860;
// Must stay equal to `LevelManager::kNombreNodo`. If no such node is found, `ObjetoLevelManager`
// stays null and closing the panel resumes nothing.
constexpr const char* kControlador = "LevelManager";
constexpr const char* kBotonHint = "MainCanvas/SafeArea/Encabezado/Booster_Lupa";

bool Mostrado(const engine::Ref<engine::Node>& node) { return node.get() && node->activeSelf(); }

}  // namespace

void MenuHint::OnEnable() {
    if (AdsControl::Instance().IsRewardLoaded(enmRewardedAdsType::Hint)) {
        Listo(true);
    } else {
        Listo(false);
        AdsControl::Instance().LoadRewarded(enmRewardedAdsType::Hint, false);
        StartRoutine(EsperarVideo());
    }
    // The lookups run on the first showing only, so something missing at that moment is not
    // searched for again.
    if (!mostrado_) {
        mostrado_ = true;
        PrimeraVez();
    }
}

void MenuHint::PrimeraVez() {
    if (engine::Node* nodo = engine().FindNode(kControlador)) {
        for (std::size_t i = 0; i < nodo->componentCount() && !ObjetoLevelManager; ++i) {
            // The controller is found by its interface, and the search stops at the first match.
            // The raw interface pointer cannot tell when its object is gone, so the same component
            // is also kept as a `Ref` in `controlador_`.
            if (auto* lm = dynamic_cast<ILevelManager*>(nodo->component(i))) {
                ObjetoLevelManager = lm;
                controlador_ = nodo->component(i);
            }
        }
    }
    if (engine::Node* nodo = engine().FindNode(kBotonHint)) botonHint = nodo->GetComponent<BotonHint>();
    auto& servicios = services::ServicesManager::Instance();
    // The current value, 3 unless changed, is passed along as the fallback. Without services it
    // simply stays.
    if (servicios.Disponible())
        hint_reward = static_cast<int>(servicios.RemoteLong(services::RemoteKeys::hint_reward, hint_reward));
    if (engine::Label* cant = HintCant.get()) cant->SetText("X" + std::to_string(hint_reward));
}

// The button and the waiting sign are opposites: one is shown exactly when the other is hidden.
void MenuHint::Listo(bool listo) {
    if (engine::Node* boton = BotonReward.get()) boton->SetActive(listo);
    if (engine::Node* espera = wait.get()) espera->SetActive(!listo);
}

engine::Routine MenuHint::EsperarVideo() {
    auto listo = [] { return AdsControl::Instance().IsRewardLoaded(enmRewardedAdsType::Hint); };
    co_await engine::WaitUntil(listo);
    Listo(true);
}

// The event is sent at the press: `MostrarVideo` first waits 0.2 seconds, so the outcome is not
// known yet.
void MenuHint::VerVideo() {
    StartRoutine(MostrarVideo());
    auto& servicios = services::ServicesManager::Instance();
    if (servicios.Disponible())
        servicios.LogEvent(services::EventIds::event_recompensa,
                           {{"reward", "hint"}, {analytics::kParameterValue, hint_reward}});
}

engine::Routine MenuHint::MostrarVideo() {
    // The button has played its sound; the video follows a moment later.
    co_await engine::WaitRealSeconds(kEsperaVideo);
    // The callbacks may come after the screen has gone, so they hold a `Ref` and do nothing once
    // the panel no longer exists.
    engine::Ref<MenuHint> self(this);
    AdsControl::Instance().ShowRewardedAd(
        enmRewardedAdsType::Hint,
        [self] {
            if (MenuHint* menu = self.get()) menu->Recompensa();
        },
        [self] {
            if (MenuHint* menu = self.get()) menu->Cancelar();
        });
}

// Adds to the stored count, so 0 hints and a reward of 3 give 3. The hints are granted even if the
// hint button cannot be found.
void MenuHint::Recompensa() {
    data::GlobalDataManager::SetHints(data::GlobalDataManager::Hints() + hint_reward);
    if (BotonHint* boton = botonHint.get()) {
        boton->SetButton();
        boton->AnimSuma();
    }
    StartRoutine(CerrarTrasVideo());
}

engine::Routine MenuHint::CerrarTrasVideo() {
    // The reward comes while the video is still on screen: resuming now would run the game's
    // clock beneath it. The game resumes once the player has closed the video.
    auto cerrado = [] { return !AdsControl::Instance().videoShowing(); };
    co_await engine::WaitUntil(cerrado);
    Cerrar();
}

// No hints are given and the panel stays open, with another video requested.
void MenuHint::Cancelar() { AdsControl::Instance().LoadRewarded(enmRewardedAdsType::Hint, false); }

void MenuHint::Cerrar() {
    // `controlador_` is asked first because `ObjetoLevelManager` would still look valid after the
    // controller was destroyed.
    if (controlador_.get() && ObjetoLevelManager) ObjetoLevelManager->Continuar();
    StartRoutine(Ocultar());
}

// `Cerrar` can be running inside the modal panel's own close callback, so the node stays active
// until the frame ends.
engine::Routine MenuHint::Ocultar() {
    co_await engine::EndOfFrame();
    node().SetActive(false);
}

void MenuHint::ExposeState(nlohmann::json& state) const {
    state["BotonReward"] = Mostrado(BotonReward);
    state["wait"] = Mostrado(wait);
    state["HintCant"] = HintCant.get() ? HintCant->text() : "";
    state["ObjetoLevelManager"] = controlador_.get() != nullptr;
    state["botonHint"] = botonHint.get() != nullptr;
    state["hint_reward"] = hint_reward;
}

MenuHint& BuildMenuHint(engine::Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& modal = ui::Modal(canvas, "MenuHint", "Hint.Titulo", kAncho, true);
    engine::Node& caja = modal.box();
    const float ancho = kAncho - 2 * s.spacing.panelPadding;

    ui::LocalizedTextOn(ui::Box(caja, "Mensaje", {ancho, 200}), "Hint.Mensaje", s.fonts.body, s.colors.ink);
    engine::Node& premio = ui::Row(caja, "Premio", {ancho, 170}, ui::Flow().Gap(s.spacing.wideGap).Fit());
    ui::Picture(ui::Box(premio, "Lupa", {170, 170}), ui::Arte(s.art.magnifier)).SetPreserveAspect(true);
    // "X3" is only the starting text; `PrimeraVez` replaces it with the actual `hint_reward`.
    engine::Label& cant = ui::TextOn(ui::Box(premio, "HintCant", {220, 170}), "X3", s.fonts.countdown * 0.6f, s.colors.ink);
    cant.SetBold(true);
    engine::Node& espera = ui::Waiting(caja, "wait", ancho, "Hint.Esperando");
    ui::GameButton& ver = ui::TextButton(caja, "BotonReward", "Hint.VerVideo", s.sizes.mainButton);

    auto& menu = modal.node().AddComponent<MenuHint>();
    // These must be set before the first showing: `PrimeraVez` runs once and would skip a null
    // `HintCant`, leaving the starting text in place.
    menu.BotonReward = &ver.node();
    menu.wait = &espera;
    menu.HintCant = &cant;
    engine::Ref<MenuHint> ref(&menu);
    ver.onClick.Add([ref] {
        if (MenuHint* m = ref.get()) m->VerVideo();
    });
    modal.onClose.Add([ref] {
        if (MenuHint* m = ref.get()) m->Cerrar();
    });
    return menu;
}

}  // namespace session
