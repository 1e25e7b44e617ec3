/*
 * Hands a board sound to the shared sound manager, skipping null clips.
 */
#include "board/board_sound.h"

#include "shell/sound_manager.h"

namespace board {

void PlayBoardSound(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    shell::SoundManager::Instance().PlaySingle(clip);
}

}  // namespace board
