#pragma once
#include <cstdint>

namespace shell {

/// State of the store update check of the start-up screen.
enum class enmEstadoUpdateApp : std::int32_t {
    NoIniciado = 0,
    Verificando = 1,
    ActualizacionDisponible = 2,  ///< the update panel is shown
    Actualizando = 3,             ///< the store's immediate update flow runs
    Finalizado = 4,               ///< nothing (more) to do
    Cancelado = 5,                ///< the player postponed the update
};

const char* ToString(enmEstadoUpdateApp estado);

}  // namespace shell
