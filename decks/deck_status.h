#pragma once
#include <cstdint>
#include <string_view>

namespace decks {

/// Content state of one deck.
enum class enmDeckStatus : std::int32_t {
    DescargaPendiente = 1,  ///< not (known to be) on the device; a download pass will try to fetch it
    Disponible = 2,         ///< on the device and can be loaded
};

/// The state's name ("DescargaPendiente", "Disponible"), as it appears in reports.
constexpr std::string_view ToString(enmDeckStatus status) {
    switch (status) {
        case enmDeckStatus::DescargaPendiente: return "DescargaPendiente";
        case enmDeckStatus::Disponible: return "Disponible";
    }
    return "Desconocido";
}

}  // namespace decks
