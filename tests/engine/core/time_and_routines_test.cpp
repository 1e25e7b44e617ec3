/*
 * Checks the order and timing of routines, delayed calls and work from other threads. A recorder
 * component appends a word as each of its steps runs, and the tests compare that list after
 * running frames or seconds. Starting a routine runs it up to its first wait at once; everything
 * after that happens inside frames, so the frame counts are part of what is tested.
 */
#include "engine/core/routine.h"
#include "tests/support/engine_fixture.h"

#include <thread>
#include <vector>

namespace {

using testing_support::EngineTest;

// The record must outlive what writes to it: routines and delayed calls are tied to this component
// and end when it is destroyed.
struct Recorder : engine::Component {
    std::vector<std::string> events;
    engine::Routine Scaled() {
        co_await engine::WaitSeconds(1.0);
        events.push_back("scaled");
    }
    engine::Routine Real() {
        co_await engine::WaitRealSeconds(1.0);
        events.push_back("real");
    }
    engine::Routine Child() {
        events.push_back("child-start");
        co_await engine::NextFrame();
        events.push_back("child-end");
    }
    engine::Routine Parent() {
        events.push_back("parent-start");
        co_await Child();
        events.push_back("parent-end");
    }
    // Has no end of its own, so only disabling or destroying the component stops the ticks.
    engine::Routine EveryFrame() {
        for (;;) {
            events.push_back("tick");
            co_await engine::NextFrame();
        }
    }
};

class TimeTest : public EngineTest {
protected:
    // The screen owns the recorder, so the reference lasts until the screen or the node goes.
    Recorder& AddRecorder() {
        Recorder* rec = nullptr;
        OpenScreen("T", [&rec](engine::Node& root) { rec = &root.CreateChild("R").AddComponent<Recorder>(); });
        return *rec;
    }
};

TEST_F(TimeTest, TimeScaleZeroFreezesScaledWaitsAndDelayedCallsButNotRealWaits) {
    Recorder& rec = AddRecorder();
    rec.StartRoutine(rec.Scaled());
    rec.StartRoutine(rec.Real());
    rec.Invoke(1.0f, [&] { rec.events.push_back("invoke"); });
    // Set before any frame has run, so the scaled waits still have their whole second left; only
    // the real one passes in the 2 s that follow.
    engine->SetTimeScale(0);
    RunSeconds(2.0);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"real"}));
    EXPECT_FLOAT_EQ(engine->time().deltaTime, 0.0f);
    EXPECT_GT(engine->time().unscaledDeltaTime, 0.0f);

    engine->SetTimeScale(1);
    RunSeconds(1.05);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"real", "invoke", "scaled"}));  // delayed calls run before routines
}

TEST_F(TimeTest, DisablingStopsRoutinesButNotDelayedCallsAndDestroyCancelsBoth) {
    Recorder& rec = AddRecorder();
    rec.StartRoutine(rec.EveryFrame());
    rec.Invoke(0.5f, [&] { rec.events.push_back("invoke"); });
    RunFrames(2);
    rec.node().SetActive(false);
    // Taken once the node is inactive: one more entry after this is the delayed call, and further
    // ones would be ticks.
    const auto ticks = rec.events.size();
    RunSeconds(1.0);
    EXPECT_EQ(rec.events.size(), ticks + 1);  // only the delayed call
    EXPECT_EQ(rec.events.back(), "invoke");

    engine::Ref<Recorder> ref(&rec);
    rec.node().SetActive(true);
    // Due well within the second that is run below, so it would fail the test if the destroy had
    // not cancelled it.
    rec.Invoke(0.5f, [&] { ADD_FAILURE() << "a destroyed component's delayed call ran"; });
    rec.node().Destroy();
    RunSeconds(1.0);
    EXPECT_FALSE(ref);
}

TEST_F(TimeTest, NestedRoutineStartsAtOnceAndParentResumesWhenItEnds) {
    Recorder& rec = AddRecorder();
    rec.StartRoutine(rec.Parent());
    // No frame has run yet: both routines have already gone up to the child's first wait.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"parent-start", "child-start"}));
    RunFrames(1);
    // The parent goes on in the very frame its child ends, not one later.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(TimeTest, DelayedCallsRunInDueOrderAtTheirTime) {
    // A fixed step makes the due frames countable: 1.0 s is 60 steps and 1.1 s is 66. It comes
    // before the recorder, which must live in this engine.
    StartEngine(1.0f / 60.0f);
    Recorder& rec = AddRecorder();
    // Added before the earlier call, so the order of the results comes from the due times.
    rec.Invoke(1.1f, [&] { rec.events.push_back("1.1@" + std::to_string(engine->time().frameCount)); });
    rec.Invoke(1.0f, [&] { rec.events.push_back("1.0@" + std::to_string(engine->time().frameCount)); });
    const auto start = engine->time().frameCount;
    RunFrames(70);
    ASSERT_EQ(rec.events.size(), 2u);
    EXPECT_EQ(rec.events[0], "1.0@" + std::to_string(start + 60));
    EXPECT_EQ(rec.events[1], "1.1@" + std::to_string(start + 66));
}

TEST_F(TimeTest, CallbackFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    const auto mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    std::uint64_t ranAt = 0;
    std::thread worker([&] { engine->mainLoop().Post([&] { ranOn = std::this_thread::get_id(); ranAt = engine->time().frameCount; }); });
    // The post is in the queue by now, but nothing runs it until the next frame, on the thread
    // that runs the frame.
    worker.join();
    const auto before = engine->time().frameCount;
    RunFrames(1);
    EXPECT_EQ(ranOn, mainId);
    EXPECT_EQ(ranAt, before + 1);
}

TEST_F(TimeTest, HeadlessFrameWaitsForBackgroundWork) {
    std::atomic<bool> done{false};
    engine->workers().Submit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        done = true;
        engine->mainLoop().Post([] {});
    });
    // A single frame outlasts the worker's 50 ms sleep, so headless runs do not depend on how fast
    // the workers are.
    RunFrames(1);
    EXPECT_TRUE(done);
}

}  // namespace
