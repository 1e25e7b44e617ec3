#include "data/datos_a_guardar.h"

#include <algorithm>
#include <iterator>

namespace data {

std::int32_t DatosAGuardar::UltimoNivel() const {
    // Codes are sorted, so the last one below 10000 is the highest.
    auto it = datosNiveles.lower_bound(10000);
    if (it == datosNiveles.begin()) return 0;
    return std::max(std::prev(it)->first, 0);
}

std::int32_t DatosAGuardar::GetJugadasHistoricasUpdate() const {
    std::int64_t total = 0;
    for (const auto& [code, nivel] : datosNiveles) total += nivel.cantJugadasHistoricas;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

}  // namespace data
