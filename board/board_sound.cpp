#include "board/board_sound.h"

#include "engine/core/engine.h"

namespace board {

void PlayBoardSound(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    engine::Engine::Current().audio().PlayOneShot(clip, engine::MixerGroup::Fx, 1);
}

}  // namespace board
