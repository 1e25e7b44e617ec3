/*
 * Lets the player earn tickets by watching a rewarded video. Each time the menu is enabled it
 * shows either the video button or, while a video loads, the waiting sign. A click starts the
 * video after a short delay; its outcome comes back through callbacks, which either grant the
 * tickets and play the reward animation or ask for another video. The state is not stored but read
 * from which nodes are switched on.
 */
#include "shell/menu_tickets.h"

#include "data/global_data_manager.h"
#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/label.h"
#include "platform/analytics/standard_names.h"
#include "services/ads_control.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/modal_panel.h"
#include "ui/style.h"
#include "ui/waiting.h"

#include <nlohmann/json.hpp>

namespace shell {
namespace {

using services::AdsControl;
using services::enmRewardedAdsType;

constexpr float kAncho = 860;

// Reads the node's own switch and ignores its parents; estado() depends on this.
bool Activo(const engine::Ref<engine::Node>& node) { return node.get() && node->activeSelf(); }
void Mostrar(const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.get()) n->SetActive(shown);
}

}  // namespace

// Both nodes are reset because the reward animation leaves Panel off when it closes the menu;
// without this the next opening would show no content.
void MenuTickets::OnEnable() {
    Mostrar(Panel, true);
    Mostrar(AnimReward, false);
    if (AdsControl::Instance().IsRewardLoaded(enmRewardedAdsType::OnlineTicket)) {
        Listo(true);
        return;
    }
    Listo(false);
    AdsControl::Instance().LoadRewarded(enmRewardedAdsType::OnlineTicket, false);
    StartRoutine(EsperarVideo());
}

// Button and waiting sign are opposites, so exactly one of them is on after each call.
void MenuTickets::Listo(bool listo) {
    Mostrar(BotonReward, listo);
    Mostrar(wait, !listo);
}

engine::Routine MenuTickets::EsperarVideo() {
    auto listo = [] { return AdsControl::Instance().IsRewardLoaded(enmRewardedAdsType::OnlineTicket); };
    co_await engine::WaitUntil(listo);
    Listo(true);
}

void MenuTickets::VerVideo() {
    StartRoutine(MostrarVideo());
    auto& servicios = services::ServicesManager::Instance();
    if (servicios.Disponible())
        servicios.LogEvent(services::EventIds::event_recompensa,
                           {{"reward", "ticket"}, {analytics::kParameterValue, kTickets}});
}

engine::Routine MenuTickets::MostrarVideo() {
    // The button has played its sound; the video follows a moment later.
    co_await engine::WaitRealSeconds(kEsperaVideo);
    // The callbacks may run when the menu no longer exists, so they hold a Ref and test it instead
    // of capturing this.
    engine::Ref<MenuTickets> self(this);
    AdsControl::Instance().ShowRewardedAd(
        enmRewardedAdsType::OnlineTicket,
        [self] {
            if (MenuTickets* menu = self.get()) menu->Recompensa();
        },
        [self] {
            if (MenuTickets* menu = self.get()) menu->Cancelar();
        });
}

void MenuTickets::Recompensa() {
    // The tickets are set before the callback runs, so a listener that reads the count there gets
    // the new one. The callback may be empty.
    data::GlobalDataManager::SetTickets(kTickets);
    if (rewardCallback) rewardCallback();
    StartRoutine(AnimacionRecompensa());
}

engine::Routine MenuTickets::AnimacionRecompensa() {
    Mostrar(Panel, false);
    Mostrar(AnimReward, true);
    // Scaled time stands still while the video is on screen: this counts from its close.
    co_await engine::WaitSeconds(kAnimRecompensa);
    Mostrar(AnimReward, false);
    // Switching off its own node comes last, once the animation has had its time; the player need
    // not press close.
    node().SetActive(false);
}

void MenuTickets::Cancelar() { AdsControl::Instance().LoadRewarded(enmRewardedAdsType::OnlineTicket, false); }

void MenuTickets::Cerrar() { node().SetActive(false); }

MenuTickets::Estado MenuTickets::estado() const {
    // The reward is tested first: while it plays, BotonReward is still switched on under the
    // hidden Panel, and testing the button first would report Listo.
    if (Activo(AnimReward)) return Estado::Recompensa;
    return Activo(BotonReward) ? Estado::Listo : Estado::Esperando;
}

void MenuTickets::ExposeState(nlohmann::json& state) const {
    // The names are indexed by the enum's value, so they must stay in the order of Estado.
    static constexpr const char* kEstados[] = {"Esperando", "Listo", "Recompensa"};
    state["estado"] = kEstados[static_cast<int>(estado())];
    state["BotonReward"] = Activo(BotonReward);
    state["wait"] = Activo(wait);
    state["Panel"] = Activo(Panel);
    state["AnimReward"] = Activo(AnimReward);
    state["rewardCallback"] = static_cast<bool>(rewardCallback);
    state["Tickets"] = data::GlobalDataManager::Tickets();
}

MenuTickets& BuildMenuTickets(engine::Node& canvas) {
    const ui::Style& s = ui::style();
    ui::ModalPanel& modal = ui::Modal(canvas, "MenuTickets", "Tickets.Titulo", kAncho, true);
    engine::Node& caja = modal.box();
    const float ancho = kAncho - 2 * s.spacing.panelPadding;

    engine::Node& panel = ui::Column(caja, "Panel", {ancho, 0}, ui::Flow().Gap(s.spacing.wideGap).Fit());
    ui::LocalizedTextOn(ui::Box(panel, "Mensaje", {ancho, 150}), "Tickets.Mensaje", s.fonts.body, s.colors.ink);
    engine::Node& espera = ui::Waiting(panel, "wait", ancho, "Tickets.Esperando");
    ui::GameButton& ver = ui::TextButton(panel, "BotonReward", "Tickets.VerVideo", s.sizes.mainButton);

    engine::Node& anim = ui::Column(caja, "AnimReward", {ancho, 0}, ui::Flow().Gap(s.spacing.gap).Fit());
    engine::Node& icono = ui::Box(anim, "Icono", {220, 220});
    ui::Rounded(icono, s.colors.gold, 110);
    ui::TextOn(icono, std::to_string(MenuTickets::kTickets), s.fonts.countdown * 0.7f, s.colors.white).SetBold(true);
    auto& pop = icono.AddComponent<engine::Animator>();
    // The badge grows from 0.3 to 1.15 of its size in 0.3 seconds and settles at 1 by 0.5, the
    // length of the clip.
    pop.AddClip(engine::AnimationClip("Aparecer", 0.5f).Scale("", {{0, {0.3f, 0.3f}}, {0.3f, {1.15f, 1.15f}}, {0.5f, {1, 1}}}));
    ui::LocalizedTextOn(ui::Box(anim, "Texto", {ancho, 100}), "Tickets.Recompensa", s.fonts.heading, s.colors.ink);

    // The component is added before it is given its nodes; Mostrar and Activo accept empty
    // references, so an early call does nothing.
    auto& menu = modal.node().AddComponent<MenuTickets>();
    menu.BotonReward = &ver.node();
    menu.wait = &espera;
    menu.Panel = &panel;
    menu.AnimReward = &anim;
    anim.SetActive(false);
    // The click and close handlers hold this Ref, so a call that arrives after the menu is gone
    // has no effect.
    engine::Ref<MenuTickets> ref(&menu);
    ver.onClick.Add([ref] {
        if (MenuTickets* m = ref.get()) m->VerVideo();
    });
    modal.onClose.Add([ref] {
        if (MenuTickets* m = ref.get()) m->Cerrar();
    });
    return menu;
}

}  // namespace shell
