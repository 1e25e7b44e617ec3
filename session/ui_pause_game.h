#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Node;
}
namespace ui {
class ToggleButton;
}

namespace session {

class ILevelManager;

/// The pause panel of both game screens: resume, restart, main menu, and the music and
/// sound switches. It only forwards; the level controller decides. Sends "OpenPause" each
/// time it is shown; the first time it takes the switches from the player's settings.
class UIPauseGame : public engine::Component {
public:
    engine::Ref<ui::ToggleButton> BotonMusica;
    engine::Ref<ui::ToggleButton> BotonSonido;

    /// The receiver of the buttons, a controller on the same screen.
    void init(ILevelManager& lmanager);
    ILevelManager* ObjetoLevelManager() const;

    void Continuar();
    void Reintentar();
    void MenuPrincipal();
    void ToggleMusica();
    void ToggleSonido();

protected:
    void OnEnable() override;

private:
    ILevelManager* manager_ = nullptr;
    engine::Ref<engine::Component> managerAlive_;  // the controller, when it is a component
    bool mostrado_ = false;
};

/// Builds the pause panel "UIPauseGame" under `canvas`, hidden: "Caja/Titulo",
/// "Caja/BotonContinuar", "Caja/BotonReintentar", "Caja/BotonMenu", "Caja/BotonMusica",
/// "Caja/BotonSonido" (each switch with its caption "Texto" beside it).
UIPauseGame& BuildPausePanel(engine::Node& canvas);

}  // namespace session
