#pragma once

namespace data {

/// The game type chosen on the main menu; the deck selection screen reads it.
enum class enmTipoJuego : int {
    JuegoRapido = 0,
    Normal = 1,
    Multiplayer = 2,
    Online = 3,
};

}  // namespace data
