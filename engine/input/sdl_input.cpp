/*
 * Translates one SDL event at a time into raw touches and back presses on the engine's Input, and
 * returns what the caller has to do about the window, if anything. A finger keeps one engine id
 * from press to release through a map, while the mouse holds id 0. Moves and releases are passed
 * on only after an accepted press.
 */
#include "engine/input/sdl_input.h"

#include "engine/input/input.h"

namespace engine {

int SdlInput::FingerId(SDL_FingerID finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // Ids count upwards and are not reused when a finger lifts, so two quick taps stay distinct
    // touches even if SDL gives both the same finger id.
    const int id = nextFinger_++;
    fingers_.emplace(finger, id);
    return id;
}

SdlInput::Action SdlInput::Translate(const SDL_Event& e, Vec2 window, Vec2 pixels, Input& input) {
    // Scales window coordinates to pixels and flips y: with a 400x300 window drawn at 800x600, a
    // click at (100, 50) becomes (200, 500).
    const auto mouse = [&](int x, int y) {
        const float sx = window.x > 0 ? pixels.x / window.x : 1, sy = window.y > 0 ? pixels.y / window.y : 1;
        return Vec2{static_cast<float>(x) * sx, pixels.y - static_cast<float>(y) * sy};
    };
    const auto finger = [&](float x, float y) { return Vec2{x * pixels.x, (1 - y) * pixels.y}; };
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: return Action::Quit;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            mouseAt_ = mouse(e.button.x, e.button.y);
            input.PushTouchDown(0, mouseAt_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mouseAt_ = mouse(e.motion.x, e.motion.y);
            input.PushTouchMove(0, mouseAt_);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            input.PushTouchUp(0, mouse(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN: input.PushTouchDown(FingerId(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERMOTION:
            // Checked first because FingerId would register an unknown finger and send a move that
            // had no down.
            if (fingers_.count(e.tfinger.fingerId))
                input.PushTouchMove(FingerId(e.tfinger.fingerId), finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
                input.PushTouchUp(it->second, finger(e.tfinger.x, e.tfinger.y));
                fingers_.erase(it);
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) input.PushBack();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: return Action::Resize;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED: return Action::Redraw;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A button held while the window loses focus would never come up.
                    if (mouseDown_) {
                        mouseDown_ = false;
                        // The focus event carries no position, so the last known one is used. With
                        // mouseDown_ cleared, a late button release is ignored and sends no second
                        // up.
                        input.PushTouchUp(0, mouseAt_);
                    }
                    break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET: return Action::Redraw;
        case SDL_RENDER_DEVICE_RESET: return Action::DeviceReset;
        default: break;
    }
    return Action::None;
}

}  // namespace engine
