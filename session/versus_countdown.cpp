/*
 * Each time the component is enabled, a routine steps the number down and drives the label, the
 * pulse and the tick together.
 */
#include "session/versus_countdown.h"

#include "engine/ui/animator.h"
#include "engine/ui/label.h"
#include "shell/sound_manager.h"

#include <nlohmann/json.hpp>

#include <string>

namespace session {

void VersusCountdown::OnEnable() { StartRoutine(Contar()); }

engine::Routine VersusCountdown::Contar() {
    for (int n = Desde; n >= 1; --n) {
        actual_ = n;
        if (auto* label = Numero.get()) label->SetText(std::to_string(n));
        if (auto* animator = Animacion.get()) animator->SetTrigger("Pulso");
        if (Tick) shell::SoundManager::Instance().PlaySingle(Tick);
        // The wait follows the 1 too: by default 3 × 0.9 = 2.7 s in all.
        co_await engine::WaitSeconds(Paso);
    }
}

void VersusCountdown::ExposeState(nlohmann::json& state) const { state["actual"] = actual_; }

}  // namespace session
