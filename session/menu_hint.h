#pragma once
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace session {

class BotonHint;
class ILevelManager;

/// The hint panel of the solo screen (the controller's `HintUI`), shown when a hint is asked
/// for with none left: it waits (`wait`) until a hint video is ready (`BotonReward`), shows
/// the reward ("X" and `hint_reward` in `HintCant`), and after the video adds `hint_reward`
/// hints and resumes the game. On the modal panel "MenuHint"; `dump` shows its fields.
class MenuHint : public engine::Component {
public:
    static constexpr double kEsperaVideo = 0.2;  ///< real seconds between the press and the video

    engine::Ref<engine::Node> BotonReward;
    engine::Ref<engine::Node> wait;
    engine::Ref<engine::Label> HintCant;
    ILevelManager* ObjetoLevelManager = nullptr;  ///< found on the first showing
    engine::Ref<BotonHint> botonHint;             ///< found on the first showing
    int hint_reward = 3;

    /// The watch-video button: shows the video and sends "GetReward" (whatever its outcome).
    void VerVideo();
    /// The close button (and the end of a reward): resumes the game; the panel hides itself
    /// at the end of the frame.
    void Cerrar();

    void ExposeState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;

private:
    void PrimeraVez();
    void Listo(bool listo);
    engine::Routine EsperarVideo();
    engine::Routine MostrarVideo();
    engine::Routine CerrarTrasVideo();
    engine::Routine Ocultar();
    void Recompensa();
    void Cancelar();

    engine::Ref<engine::Component> controlador_;  // ObjetoLevelManager's liveness
    bool mostrado_ = false;
};

/// Builds the panel, hidden, as the modal panel "MenuHint" of `canvas`.
MenuHint& BuildMenuHint(engine::Node& canvas);

}  // namespace session
