#include "decks/boton_nivel.h"

#include "decks/screen_names.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "ui/scene_param.h"
#include "shell/sound_manager.h"
#include "ui/toggle_button.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace decks {

void BotonNivel::Awake() {
    if (!_boton) _boton = node().GetComponent<engine::Button>();
    if (engine::Button* boton = _boton.get()) {
        const engine::Ref<BotonNivel> self(this);
        boton->onClick.Add([self] {
            if (BotonNivel* b = self.get()) b->AbrirNivel();
        });
    }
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
    shell::SoundManager::Instance().PlayBoton();
    auto params = std::make_shared<ui::SceneParam::Map>();
    (*params)["t_juego"] = "normal";
    (*params)["nivel"] = std::to_string(Nivel);
    ui::SceneParam::Load(kProgresivo, params);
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
