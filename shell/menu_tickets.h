#pragma once
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <functional>

namespace engine {
class Node;
}

namespace shell {

/// The ticket menu: a rewarded video of the kind `OnlineTicket` brings the tickets back to 3.
/// Each time it is shown it starts waiting (`wait`) until a video is ready (`BotonReward`);
/// after the reward `Panel` gives way to `AnimReward` for 1.5 s of scaled time, then the menu
/// hides itself. On the modal panel "MenuTickets"; `dump` shows its state.
class MenuTickets : public engine::Component {
public:
    enum class Estado { Esperando, Listo, Recompensa };

    engine::Ref<engine::Node> BotonReward;
    engine::Ref<engine::Node> wait;
    engine::Ref<engine::Node> Panel;
    engine::Ref<engine::Node> AnimReward;

    static constexpr int kTickets = 3;
    static constexpr double kEsperaVideo = 0.2;     ///< real seconds between the press and the video
    static constexpr double kAnimRecompensa = 1.5;  ///< scaled seconds of the reward animation

    /// The watch-video button: shows the video and sends "GetReward" (whatever its outcome).
    void VerVideo();
    /// The close button: hides the menu (the button beeps itself).
    void Cerrar();
    /// An action that runs after each reward.
    void SetRewardCallback(std::function<void()> callback) { rewardCallback = std::move(callback); }
    Estado estado() const;

    void ExposeState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;

private:
    engine::Routine EsperarVideo();
    engine::Routine MostrarVideo();
    engine::Routine AnimacionRecompensa();
    void Recompensa();
    void Cancelar();
    void Listo(bool listo);

    std::function<void()> rewardCallback;
};

/// Builds the menu, hidden, as the modal panel "MenuTickets" of `canvas`.
MenuTickets& BuildMenuTickets(engine::Node& canvas);

}  // namespace shell
