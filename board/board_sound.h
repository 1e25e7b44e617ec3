#pragma once
#include "engine/audio/audio_clip.h"

namespace board {

/// Plays one of the board's sounds through the game's sound manager (`PlaySingle`: it cuts
/// off the effect before it); a missing clip plays nothing.
void PlayBoardSound(const engine::AudioClipPtr& clip);

}  // namespace board
