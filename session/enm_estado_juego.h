#pragma once

namespace session {

/// Game state of a level controller.
enum class enmEstadoJuego : int {
    Activo = 0,     ///< play is running
    Pausado = 1,    ///< pause screen, hint panel or hint display open
    PreActivo = 2,  ///< screen set up, deck loading, board not yet dealt
    Terminado = 3,  ///< board complete or time limit reached; results shown
};

}  // namespace session
