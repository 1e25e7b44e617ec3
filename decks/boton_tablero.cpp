/*
 * Publishes a board button's number, size and three modifier flags as JSON under their member
 * names.
 */
#include "decks/boton_tablero.h"

#include <nlohmann/json.hpp>

namespace decks {

void BotonTablero::ExposeState(nlohmann::json& state) const {
    state["Numero"] = Numero;
    state["filas"] = filas;
    state["columnas"] = columnas;
    state["gira"] = gira;
    state["cambia"] = cambia;
    state["plantilla"] = plantilla;
}

}  // namespace decks
