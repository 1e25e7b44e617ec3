#pragma once
#include <string>

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

namespace session {

/// The panel a game screen shows when it cannot start: the deck did not load (retry, or
/// back to the main menu) or the level asked for does not exist (back only). The pointers are
/// into the screen it was built on and live as long as that screen.
struct ErrorCargaPanel {
    engine::Node* panel = nullptr;       ///< "MenuErrorCarga", hidden at first
    engine::Label* mensaje = nullptr;    ///< "Caja/Mensaje"
    engine::Button* reintentar = nullptr;  ///< "Caja/BotonReintentar"
    engine::Button* inicio = nullptr;      ///< "Caja/BotonInicio"

    /// Shows the panel with the text of `messageKey`; the retry button only with `conReintento`.
    void Mostrar(const std::string& messageKey, bool conReintento) const;
    void Ocultar() const;
};

/// Builds "MenuErrorCarga" under `canvas`, hidden, with the deck-load message.
ErrorCargaPanel BuildLoadErrorPanel(engine::Node& canvas);

}  // namespace session
