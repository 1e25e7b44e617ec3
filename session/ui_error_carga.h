#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <string>

namespace engine {
class Node;
}
namespace ui {
class GameButton;
class ModalPanel;
}  // namespace ui

namespace session {

/// The panel a game screen shows when it cannot start: the deck did not load (retry, or
/// back to the main menu) or the level asked for does not exist (back only). It reports the
/// player's choice; the controller acts on it.
class UIErrorCarga : public engine::Component {
public:
    engine::Event<> onReintentar;
    engine::Event<> onInicio;

    /// Shows the panel with the text of `messageKey`; the retry button only with `conReintento`.
    void Mostrar(const std::string& messageKey, bool conReintento);
    void Ocultar();
    /// The message's text key while shown (empty before).
    const std::string& mensaje() const { return mensaje_; }

    void ExposeState(nlohmann::json& state) const override;

private:
    friend UIErrorCarga& BuildLoadErrorPanel(engine::Node& canvas);
    engine::Ref<ui::ModalPanel> panel_;
    engine::Ref<engine::Node> texto_;
    engine::Ref<ui::GameButton> reintentar_;
    std::string mensaje_;
};

/// Builds "MenuErrorCarga" under `canvas`, hidden: "Caja/Titulo", "Caja/Mensaje",
/// "Caja/BotonReintentar", "Caja/BotonInicio".
UIErrorCarga& BuildLoadErrorPanel(engine::Node& canvas);

}  // namespace session
