#pragma once

namespace board {

/// Board state: `Activo` takes touches, counts time and animates swaps; `Inactivo` does
/// nothing on its frame step (its delayed steps still run).
enum class enmEstadoTablero : int {
    Activo = 0,
    Inactivo = 1,
};

}  // namespace board
