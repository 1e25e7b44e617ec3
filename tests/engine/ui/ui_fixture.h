#pragma once
#include "engine/scene/node.h"
#include "engine/ui/ui_build.h"
#include "tests/support/engine_fixture.h"

#include <functional>

namespace testing_support {

/// A headless engine on a 1080 × 1920 screen with a canvas screen, and fingers to touch it
/// (screen pixels, origin lower-left; the canvas's units are the same pixels).
class UiTest : public EngineTest {
protected:
    /// Opens a screen whose builder gets the canvas.
    void OpenCanvas(const std::function<void(engine::Node& canvas)>& build) {
        OpenScreen("Ui", [build](engine::Node& root) { build(engine::ui::AddCanvas(root)); });
    }
    void Tap(engine::Vec2 at, int finger = 0) {
        engine->input().PushTouchDown(finger, at);
        RunFrames(1);
        engine->input().PushTouchUp(finger, at);
        RunFrames(1);
    }
    /// Presses at `from`, moves to `to` in `steps` frames, and lets go there (unless `release`
    /// is false).
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps, bool release = true, int finger = 0) {
        engine->input().PushTouchDown(finger, from);
        RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            engine->input().PushTouchMove(finger, from + (to - from) * t);
            RunFrames(1);
        }
        if (release) {
            engine->input().PushTouchUp(finger, to);
            RunFrames(1);
        }
    }
};

}  // namespace testing_support
