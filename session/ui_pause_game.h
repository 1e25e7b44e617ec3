#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Node;
}
namespace shell {
class SoundManager;
}
namespace ui {
class ModalPanel;
class ToggleButton;
}  // namespace ui

namespace session {

/// The pause panel of both game screens: resume, restart, main menu, and the music and
/// sound switches. It reports the first three to its controller (`onContinuar`,
/// `onReintentar`, `onMenu`) and applies the switches itself. Sends "OpenPause" each time it
/// is shown; the first time it takes the switches from the player's settings.
class UIPauseGame : public engine::Component {
public:
    engine::Event<> onContinuar;
    engine::Event<> onReintentar;
    engine::Event<> onMenu;

    engine::Ref<ui::ToggleButton> BotonMusica;
    engine::Ref<ui::ToggleButton> BotonSonido;

    void ToggleMusica();
    void ToggleSonido();
    /// Touches on `node` (the pause button under the veil) still reach it while the panel is up.
    void LetThrough(engine::Node& node);

protected:
    void OnEnable() override;

private:
    friend UIPauseGame& BuildPausePanel(engine::Node& canvas);
    static void Cambiar(ui::ToggleButton& boton, void (shell::SoundManager::*aplicar)(bool));
    engine::Ref<ui::ModalPanel> panel_;
    bool mostrado_ = false;
};

/// Builds the pause panel "UIPauseGame" under `canvas`, hidden: "Caja/Titulo",
/// "Caja/BotonContinuar", "Caja/BotonReintentar", "Caja/BotonMenu", "Caja/BotonMusica",
/// "Caja/BotonSonido" (each switch with its caption "Texto/Caption" beside it).
UIPauseGame& BuildPausePanel(engine::Node& canvas);

}  // namespace session
