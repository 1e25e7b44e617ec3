#pragma once
#include "engine/audio/audio_clip.h"

namespace board {

/// Plays one of the board's sounds through the game's sound manager; a missing clip plays
/// nothing.
void PlayBoardSound(const engine::AudioClipPtr& clip);

}  // namespace board
