#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Animator;
class Label;
}  // namespace engine

namespace session {

/// The number of the versus start countdown: each time its node is shown it counts from
/// `Desde` down to 1, one number every `Paso` seconds of scaled time, and plays the
/// animator's trigger "Pulso" and the tick `Tick` on each. Only the display and its ticks: the
/// controller times the start (and plays its "go").
class VersusCountdown : public engine::Component {
public:
    int Desde = 3;
    float Paso = 0.9f;
    engine::Ref<engine::Label> Numero;
    engine::Ref<engine::Animator> Animacion;
    engine::AudioClipPtr Tick;

    /// The number shown now (0 before the first).
    int actual() const { return actual_; }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;

private:
    engine::Routine Contar();
    int actual_ = 0;
};

}  // namespace session
