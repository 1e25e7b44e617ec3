#pragma once

namespace board {

/// Statistics of one side on a board.
struct DatosJugadorTablero {
    int Movimientos = 0;  ///< one per second card turned
    int Puntos = 0;       ///< bonuses included
    int Bonus = 0;        ///< the part of `Puntos` that came from bonuses
    float Tiempo = 0;     ///< seconds the board was active while this side was to move
};

}  // namespace board
