#pragma once

namespace session {

/// What the pause, results and hint panels call on a level controller (solo or versus).
/// `levelEnded` is true from a results panel and false from the pause panel during play.
class ILevelManager {
public:
    virtual ~ILevelManager() = default;
    /// Restarts the same level or board.
    virtual void Reintentar(bool levelEnded) = 0;
    /// Leaves for the main menu.
    virtual void MenuPrincipal(bool levelEnded) = 0;
    /// Resumes play.
    virtual void Continuar() = 0;
};

}  // namespace session
