#pragma once
#include <cstdint>

namespace services {

/// State of the analytics and remote-configuration service. It is ready exactly when
/// `Disponible`; `NoDisponible` lasts for the rest of the run.
enum class enmEstadoServicios : std::int32_t {
    NoInicializado = 0,
    Disponible = 1,
    NoDisponible = 2,
};

}  // namespace services
