/*
 * Runs a button's action after its beep, or directly when effects are off.
 */
#include "shell/button_sound.h"

#include "engine/scene/component.h"
#include "shell/sound_manager.h"

namespace shell {

void ConDemoraBoton(engine::Component& owner, std::function<void()> action) {
    SoundManager& sonido = SoundManager::Instance();
    if (!sonido.GameSound()) {
        action();
        // Without this return the action would be scheduled a second time, after a beep.
        return;
    }
    TrasSonidoBoton(owner, std::move(action));
}

void TrasSonidoBoton(engine::Component& owner, std::function<void()> action) {
    SoundManager& sonido = SoundManager::Instance();
    sonido.PlayBoton();
    owner.Invoke(sonido.ButtonSoundLength(), std::move(action));
}

}  // namespace shell
