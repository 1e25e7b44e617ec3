#pragma once
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Animator;
class Label;
class Node;
}  // namespace engine

namespace session {

class LevelManager;

/// The hint button in the solo screen's header ("SafeArea/Encabezado/Booster_Lupa" under
/// "MainCanvas"): `Contador` shows the hints left, `Suma` a plus when there are none. Its
/// animation player plays "Recordatorio_Booster" now and then while the game runs, and
/// "Suma_Booster" after a reward. Pressing it is the controller's `Hint()` (the controller
/// listens to the button).
class BotonHint : public engine::Component {
public:
    static constexpr const char* kRecordatorio = "Recordatorio_Booster";
    static constexpr const char* kSuma = "Suma_Booster";
    static constexpr float kDuracionSuma = 2;  ///< scaled seconds of `animSuma`

    engine::Ref<engine::Node> Contador;
    engine::Ref<engine::Node> Suma;
    engine::Ref<engine::Label> txtContador;
    engine::Ref<engine::Animator> anim;  ///< taken from the button's node on its first frame
    engine::Ref<LevelManager> lmanager;  ///< found on its first frame on the node "LevelManager"
    bool animSuma = false;

    /// Shows the current stock.
    void SetButton();
    /// Plays the hints-added animation.
    void AnimSuma();

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Start() override;

private:
    engine::Routine AnimRecordatorio();
    void SetAnimOff() { animSuma = false; }
};

/// Makes `lugar` (the header's "Booster_Lupa", showing the magnifier) the hint button: a
/// button on it, the badges "Contador" (its number in "Contador/Numero") and "Suma" over its
/// corner, its animation player, and the `BotonHint`.
BotonHint& BuildBotonHint(engine::Node& lugar);

}  // namespace session
