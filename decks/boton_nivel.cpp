/*
 * Runs a level button of the map: finds its parts, shows the level's progress and opens the level
 * when touched. Awake fills in the parts that were not set and binds the click; the three state
 * setters then change touchability, lock and stars, and the getters read the state back from those
 * parts instead of keeping a copy. Setters and getters tolerate a part that is gone.
 */
#include "decks/boton_nivel.h"

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "ui/game_button.h"
#include "ui/parts.h"
#include "ui/scene_param.h"
#include "ui/screen_names.h"
#include "ui/toggle_button.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace decks {

void BotonNivel::Awake() {
    if (!_boton) _boton = &ui::Require<ui::GameButton>(node());
    // Pointers to the members, so that the loop can fill them in place; index 0 takes the child
    // "Estrellas/Estrella1".
    engine::Ref<ui::ToggleButton>* stars[] = {&Estrella1, &Estrella2, &Estrella3};
    for (int i = 0; i < 3; ++i)
        if (!*stars[i])
            *stars[i] = &ui::Require<ui::ToggleButton>(node(), "Estrellas/Estrella" + std::to_string(i + 1));
    if (!imgOff) imgOff = &ui::RequireNode(node(), "Candado");
    subs_.Add(*_boton, _boton->onClick, [this] { AbrirNivel(); });
}

void BotonNivel::SetTouchable(bool touchable) {
    if (engine::Button* boton = _boton.get()) boton->SetInteractable(touchable);
}

bool BotonNivel::Touchable() const {
    const engine::Button* boton = _boton.get();
    return boton && boton->interactable();
}

void BotonNivel::setCompletado(int estrellas) {
    SetTouchable(true);
    if (engine::Node* lock = imgOff.get()) lock->SetActive(false);
    // Stars are only ever turned on.
    const engine::Ref<ui::ToggleButton>* stars[] = {&Estrella1, &Estrella2, &Estrella3};
    // Star i + 1 lights when `estrellas` reaches it: 2 lights the first two, 0 none, and more than
    // 3 all three. A later call with a lower number does not turn any off.
    for (int i = 0; i < 3; ++i)
        if (estrellas >= i + 1)
            if (ui::ToggleButton* star = stars[i]->get()) star->SetValor(true);
}

void BotonNivel::setProximo() {
    SetTouchable(true);
    if (engine::Node* lock = imgOff.get()) lock->SetActive(false);
}

void BotonNivel::setBloqueado() { SetTouchable(false); }

void BotonNivel::AbrirNivel() {
    auto params = std::make_shared<ui::SceneParam::Map>();
    (*params)["t_juego"] = "normal";
    (*params)["nivel"] = std::to_string(Nivel);
    // Parameters travel as strings, so the level number is converted first.
    ui::SceneParam::Load(ui::screen::kProgresivo, params);
}

int BotonNivel::EstrellasEncendidas() const {
    int lit = 0;
    for (const auto* star : {&Estrella1, &Estrella2, &Estrella3})
        if (const ui::ToggleButton* s = star->get(); s && s->Valor()) ++lit;
    return lit;
}

void BotonNivel::ExposeState(nlohmann::json& state) const {
    state["Nivel"] = Nivel;
    state["touchable"] = Touchable();
    state["estrellas"] = EstrellasEncendidas();
    const engine::Node* lock = imgOff.get();
    state["locked"] = lock && lock->activeSelf();
}

}  // namespace decks
