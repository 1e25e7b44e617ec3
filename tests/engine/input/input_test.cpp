/*
 * Feeds raw touch events into engine::Input and checks what a game reads from it one frame at a
 * time. BeginFrame makes pushed events visible through touchCount and GetTouch, so each test
 * pushes first, steps a frame and then looks.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace {

using engine::TouchPhase;

// Phases finger 0 shows over successive frames for a given burst of raw events.
std::vector<std::string> Phases(engine::Input& in, int frames) {
    std::vector<std::string> out;
    for (int f = 0; f < frames; ++f) {
        in.BeginFrame(1.0f / 30);
        if (in.touchCount() == 0) {
            out.push_back("-");
            continue;
        }
        switch (in.GetTouch(0).phase) {
            case TouchPhase::Began: out.push_back("began"); break;
            case TouchPhase::Moved: out.push_back("moved"); break;
            case TouchPhase::Stationary: out.push_back("still"); break;
            case TouchPhase::Ended: out.push_back("ended"); break;
        }
    }
    return out;
}

TEST(Input, QuickTapsWithinOneFrameAreNeverLost) {
    engine::Input in;
    in.PushTouchDown(0, {10, 10});
    in.PushTouchUp(0, {10, 10});
    in.PushTouchDown(0, {50, 50});
    in.PushTouchUp(0, {50, 50});
    // Four events queued before the first frame come out one per frame in order, then none.
    EXPECT_EQ(Phases(in, 5), (std::vector<std::string>{"began", "ended", "began", "ended", "-"}));
}

TEST(Input, MovesAddUpAndGiveAVelocity) {
    engine::Input in;
    in.PushTouchDown(0, {0, 0});
    in.BeginFrame(0.1f);
    in.PushTouchMove(0, {5, 0});
    in.PushTouchMove(0, {10, 0});
    in.BeginFrame(0.1f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // Both moves fall in one frame: 0 to 5 to 10 gives 10, not the last step's 5.
    EXPECT_FLOAT_EQ(in.GetTouch(0).deltaPosition.x, 10);
    EXPECT_GT(in.GetTouch(0).velocity.x, 0);
}

}  // namespace
