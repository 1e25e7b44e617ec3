#include "shell/rate_stars.h"

#include "engine/ui/selectable.h"
#include "shell/toggle_button.h"

#include <nlohmann/json.hpp>

namespace shell {

void RateStars::Awake() {
    if (engine::Selectable* enviar = BotonEnviar.get()) enviar->SetInteractable(false);
}

void RateStars::SetValor(std::int32_t valor) {
    if (engine::Selectable* enviar = BotonEnviar.get()) enviar->SetInteractable(true);
    ValorEstrellas = valor;
    for (std::size_t i = 0; i < Estrellas.size(); ++i)
        if (ToggleButton* estrella = Estrellas[i].get()) estrella->SetValor(static_cast<std::int32_t>(i) < valor);
}

void RateStars::ExposeState(nlohmann::json& state) const {
    state["ValorEstrellas"] = ValorEstrellas;
    state["Estrellas"] = Estrellas.size();
    const engine::Selectable* enviar = BotonEnviar.get();
    state["BotonEnviarInteractable"] = enviar && enviar->interactable();
}

}  // namespace shell
