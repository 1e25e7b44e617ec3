#pragma once
#include "data/local_date_time.h"

#include <cstdint>

namespace data {

/// The results of one level code (progressive level n, or quick-game board 10000 + n).
struct DatosNiveles {
    std::int32_t puntuacionMaxima = 0;  ///< best score, only ever raised
    std::int32_t puntuacionUltima = 0;  ///< score of the last finished game
    std::int32_t estrellas = 0;         ///< best stars, 0 to 3, only ever raised
    std::int32_t movimientos = 0;       ///< kept as read; nothing reads it
    LocalDateTime ultimaJugada = LocalDateTime::Now();  ///< when the last game here finished
    std::int32_t cantJugadasHistoricas = 0;             ///< finished games on this code

    friend bool operator==(const DatosNiveles&, const DatosNiveles&) = default;
};

}  // namespace data
