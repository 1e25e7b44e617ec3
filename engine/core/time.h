#pragma once
#include <cstdint>

namespace engine {

/// The two clocks of a frame. Scaled time is multiplied by `timeScale` (0 freezes boards,
/// timers and delayed calls); real time always runs. Game code reads these, never the wall clock.
struct Time {
    double scaledTime = 0;     ///< seconds of scaled time since start
    double realTime = 0;       ///< seconds of real time since start
    float deltaTime = 0;       ///< this frame's scaled delta, seconds
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
};

}  // namespace engine
