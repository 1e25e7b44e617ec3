#pragma once
#include "engine/core/backend.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

/// A headless engine whose frames are drawn, with the system's DejaVu Sans pinned as the font
/// so that pictures do not depend on the game's generated assets.
class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->settings().Set("ui.font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        engine->settings().Set("ui.font_bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        engine->camera().backgroundColor = {0, 0, 0, 1};
    }
    engine::HeadlessBackend& headless() { return dynamic_cast<engine::HeadlessBackend&>(engine->backend()); }
    /// The current picture, drawn now.
    SDL_Surface* Draw() { return headless().DrawNow(*engine); }
};

}  // namespace testing_support
