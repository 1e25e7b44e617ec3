#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine
namespace i18n {
class LocalizedLabel;
}

namespace session {

class LevelManagerVs;

/// The banner under the versus header that names the side to move, in that side's colour. It
/// follows the controller's turn and plays the animator's trigger "Cambio" when it changes.
class IndicadorTurno : public engine::Component {
public:
    static constexpr const char* kTurnoAzul = "Versus.TurnoAzul";
    static constexpr const char* kTurnoRojo = "Versus.TurnoRojo";

    engine::Ref<LevelManagerVs> Controlador;
    engine::Ref<engine::Image> Fondo;
    engine::Ref<i18n::LocalizedLabel> Texto;
    engine::Ref<engine::Animator> Animacion;

    /// The side the banner names (-1 before the first frame).
    int mostrado() const { return mostrado_; }

protected:
    void Update() override;

private:
    int mostrado_ = -1;
};

}  // namespace session
