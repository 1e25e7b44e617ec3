#pragma once
#include <algorithm>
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

/// Longest real delta one frame takes from a stall (a dragged window, a slow load): the game
/// does not jump further ahead than that.
constexpr double kMaxFrameStall = 0.25;

/// A frame's real delta from the seconds since the last frame began, of which the loop chose
/// to sleep `slept` because nothing was due before then: that sleep counts in full, a stall
/// beyond it at most `kMaxFrameStall`.
inline float FrameDelta(double elapsed, double slept) {
    return static_cast<float>(std::clamp(elapsed, 0.0, std::max(0.0, slept) + kMaxFrameStall));
}

}  // namespace engine
