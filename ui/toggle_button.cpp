/*
 * Keeps an image's sprite in step with a boolean: Awake and SetValor both end in Show, which picks
 * the texture.
 */
#include "ui/toggle_button.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"

#include <nlohmann/json.hpp>

namespace ui {

void ToggleButton::Awake() {
    if (!Imagen) Imagen = node().GetComponent<engine::Image>();
    Show();
}

void ToggleButton::SetValor(bool valor) {
    _valor = valor;
    Show();
}

void ToggleButton::Show() {
    // Looked up here too, because SetValor can run before Awake has filled Imagen.
    if (!Imagen) Imagen = node().GetComponent<engine::Image>();
    if (engine::Image* image = Imagen.get()) image->SetSprite(_valor ? ImagenOn : ImagenOff);
}

void ToggleButton::ExposeState(nlohmann::json& state) const { state["valor"] = _valor; }

}  // namespace ui
