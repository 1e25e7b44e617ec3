/*
 * Swaps the hint button between a count badge and a plus sign according to the stored hints, and
 * moves it with triggered clips. BuildBotonHint creates the children, clips and triggers, then
 * hands the references to the component, whose Start looks up the animator and level manager,
 * shows the stock and starts the reminder loop. That loop reads the game's phase from the level
 * manager and holds back while animSuma marks a reward animation. The stock is read inside
 * SetButton, so a change shows only once SetButton runs again.
 */
#include "session/boton_hint.h"

#include "data/global_data_manager.h"
#include "engine/core/engine.h"
#include "engine/render/shapes.h"
#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "session/level_manager.h"
#include "ui/badge.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/style.h"

#include <nlohmann/json.hpp>

namespace session {
namespace {

bool Mostrado(const engine::Ref<engine::Node>& node) { return node.get() && node->activeSelf(); }

}  // namespace

void BotonHint::Start() {
    // A reference set beforehand is kept; only an empty one is looked up.
    if (!anim.get()) anim = node().GetComponent<engine::Animator>();
    if (!lmanager.get())
        if (engine::Node* nodo = engine().FindNode(LevelManager::kNombreNodo)) lmanager = nodo->GetComponent<LevelManager>();
    SetButton();
    StartRoutine(AnimRecordatorio());
}

void BotonHint::SetButton() {
    const int hints = data::GlobalDataManager::Hints();
    if (engine::Node* contador = Contador.get()) contador->SetActive(hints > 0);
    if (engine::Node* suma = Suma.get()) suma->SetActive(hints <= 0);
    // At zero the label keeps its last number, out of sight because its badge is hidden.
    if (hints > 0)
        if (engine::Label* texto = txtContador.get()) texto->SetText(std::to_string(hints));
}

void BotonHint::AnimSuma() {
    animSuma = true;
    if (engine::Animator* a = anim.get()) a->SetTrigger(kSuma);
    // The flag outlasts the 1.2 second clip by 0.8 seconds, which keeps a reminder from starting
    // right on its heels.
    Invoke(kDuracionSuma, [this] { SetAnimOff(); });
}

engine::Routine BotonHint::AnimRecordatorio() {
    auto& random = engine().random();
    co_await engine::WaitSeconds(random.Range(10, 15));
    for (;;) {
        const LevelManager* lm = lmanager.get();
        // Without a level manager the phase counts as Terminado, so the loop ends instead of
        // polling for ever.
        const enmEstadoJuego estado = lm ? lm->EstadoJuego : enmEstadoJuego::Terminado;
        if (estado == enmEstadoJuego::Activo && !animSuma) {
            if (engine::Animator* a = anim.get()) a->SetTrigger(kRecordatorio);
            co_await engine::WaitSeconds(random.Range(12, 20));
        } else if (estado == enmEstadoJuego::Terminado) {
            co_return;
        } else {
            // Paused, not yet started or showing the reward: the loop looks again in 2 seconds, so
            // a reminder can come up to that long after play resumes.
            co_await engine::WaitSeconds(2);
        }
    }
}

void BotonHint::ExposeState(nlohmann::json& state) const {
    state["Contador"] = Mostrado(Contador);
    state["Suma"] = Mostrado(Suma);
    state["txtContador"] = txtContador.get() ? txtContador->text() : "";
    state["animSuma"] = animSuma;
    state["Hints"] = data::GlobalDataManager::Hints();
}

BotonHint& BuildBotonHint(engine::Node& lugar) {
    const ui::Style& s = ui::style();
    if (auto* lupa = lugar.GetComponent<engine::Image>()) lupa->SetRaycastTarget(true);
    lugar.AddComponent<ui::GameButton>(ui::Sound::Silent);  // Hint() plays the button sound itself

    ui::Badge& contador = ui::AddBadge(lugar, "Contador");
    contador.showZero = true;  // shown and hidden as a whole by SetButton
    contador.SetValor(0);

    const float d = s.sizes.badge;
    engine::Node& suma = ui::Pinned(lugar, "Suma", {1, 1}, {d, d}, {d * 0.2f, d * 0.2f});
    suma.AddComponent<engine::LayoutElement>();
    ui::Picture(ui::Fill(suma, "Disco"), engine::CircleTexture(128), s.colors.gold);
    ui::Text(suma, "Mas", "+", d * 0.8f, s.colors.white).SetBold(true);

    // The first clip is the resting one, so that enabling the player plays nothing.
    auto& animator = lugar.AddComponent<engine::Animator>();
    animator.AddClip(engine::AnimationClip("Reposo", 0.01f).Rotation("", {{0, 0}}).Scale("", {{0, {1, 1}}}));
    animator.AddClip(engine::AnimationClip("Recordatorio", 0.9f)
                         .Rotation("", {{0, 0}, {0.15f, 14}, {0.3f, -14}, {0.45f, 10}, {0.6f, -6}, {0.75f, 0}})
                         .Scale("", {{0, {1, 1}}, {0.3f, {1.12f, 1.12f}}, {0.9f, {1, 1}}}));
    // Tracks with an empty path move the button itself, the "Contador" track the badge alone; both
    // end at scale 1, matching the resting clip.
    animator.AddClip(engine::AnimationClip("Suma", 1.2f)
                         .Scale("", {{0, {1, 1}}, {0.25f, {1.3f, 1.3f}}, {0.5f, {0.95f, 0.95f}}, {0.8f, {1.1f, 1.1f}},
                                     {1.2f, {1, 1}}})
                         .Scale("Contador", {{0, {0.2f, 0.2f}}, {0.4f, {1.5f, 1.5f}}, {1.2f, {1, 1}}}));
    animator.AddTrigger(BotonHint::kRecordatorio, "Recordatorio");
    animator.AddTrigger(BotonHint::kSuma, "Suma");

    auto& boton = lugar.AddComponent<BotonHint>();
    // These must be set before the component's first frame, when Start uses them through
    // SetButton.
    boton.Contador = &contador.node();
    boton.Suma = &suma;
    boton.txtContador = lugar.Find("Contador/Numero")->GetComponent<engine::Label>();
    return boton;
}

}  // namespace session
