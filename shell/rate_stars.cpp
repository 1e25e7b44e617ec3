/*
 * Turns a row of star toggles into a rating: Awake wires the buttons and locks sending, and each
 * press goes through SetValor, which stores the number, unlocks sending and redraws the whole row.
 */
#include "shell/rate_stars.h"

#include "engine/ui/selectable.h"
#include "ui/game_button.h"
#include "ui/parts.h"
#include "ui/toggle_button.h"

#include <nlohmann/json.hpp>

namespace shell {

void RateStars::Awake() {
    const engine::Node& caja = ui::RequireNode(node(), "Caja");
    const engine::Node& estrellas = ui::RequireNode(caja, "Estrellas");
    Estrellas.clear();
    for (std::size_t i = 0; i < estrellas.childCount(); ++i) {
        engine::Node& estrella = *estrellas.child(i);
        Estrellas.emplace_back(&ui::Require<ui::ToggleButton>(estrella));
        auto& boton = ui::Require<ui::GameButton>(estrella);
        // Captured by value, so each handler keeps its own number: child 0 reports 1 and child 4
        // reports 5.
        const auto valor = static_cast<std::int32_t>(i + 1);
        subs_.Add(boton, boton.onClick, [this, valor] { SetValor(valor); });
    }
    BotonEnviar = &ui::Require<ui::GameButton>(caja, "RateNow");
    if (engine::Selectable* enviar = BotonEnviar.get()) enviar->SetInteractable(false);
}

void RateStars::SetValor(std::int32_t valor) {
    if (engine::Selectable* enviar = BotonEnviar.get()) enviar->SetInteractable(true);
    ValorEstrellas = valor;
    // With valor 3, indexes 0 to 2 light up and the rest go dark, so choosing a lower number also
    // clears stars.
    for (std::size_t i = 0; i < Estrellas.size(); ++i)
        if (ui::ToggleButton* estrella = Estrellas[i].get()) estrella->SetValor(static_cast<std::int32_t>(i) < valor);
}

void RateStars::ExposeState(nlohmann::json& state) const {
    state["ValorEstrellas"] = ValorEstrellas;
    state["Estrellas"] = Estrellas.size();
    const engine::Selectable* enviar = BotonEnviar.get();
    state["BotonEnviarInteractable"] = enviar && enviar->interactable();
}

}  // namespace shell
