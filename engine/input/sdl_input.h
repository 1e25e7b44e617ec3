#pragma once
#include "engine/scene/math.h"

#include <SDL_events.h>

#include <map>

namespace engine {

class Input;

/// Turns SDL events into the engine's input: fingers and the left mouse button become
/// touches in pixels with the origin at the lower-left corner, Escape and Android's back key
/// the back key. Touches that SDL mirrors as mouse events are taken once.
class SdlInput {
public:
    enum class Action { None, Quit, Redraw, Resize, DeviceReset };

    /// `window` is the window size in SDL's coordinates, `pixels` the size drawn to (they
    /// differ on high-density screens).
    Action Translate(const SDL_Event& event, Vec2 window, Vec2 pixels, Input& input);

private:
    int FingerId(SDL_FingerID finger);

    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;  // 0 is the mouse
    bool mouseDown_ = false;
    Vec2 mouseAt_;
};

}  // namespace engine
