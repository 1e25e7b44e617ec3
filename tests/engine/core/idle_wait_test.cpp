/*
 * Checks how long the main loop may sleep on a screen where nothing changes. Each case gives a
 * component a start and an update action, runs a few frames and compares the engine's answer with
 * the time left until the first thing due, turned into real seconds and capped at the longest
 * sleep. No answer means that frames must keep running. A last test covers the rest log and the
 * waker that a post from another thread calls.
 */
#include "engine/core/routine.h"
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace {

using testing_support::EngineTest;

// What a static screen may hold that decides how long the loop can sleep.
struct Sleeper : engine::Component {
    std::function<void(Sleeper&)> start;
    std::function<void(Sleeper&)> update;
    double startedAt = 0;  // scaled time
    void Start() override {
        // Noted before the case's action runs, so it marks the moment its waits begin.
        startedAt = engine().time().scaledTime;
        if (start) start(*this);
    }
    void Update() override {
        if (update) update(*this);
    }
    engine::Routine Wait(engine::detail::WaitAwaiter wait) {
        co_await wait;
        // Keeps the routine alive after the wait under test, with a next wait too far off to be
        // the first thing due.
        for (;;) co_await engine::WaitSeconds(100);
    }
    // Due again on every frame, so the loop may not sleep.
    engine::Routine Poll() {
        for (;;) co_await engine::NextFrame();
    }
};

struct IdleCase {
    const char* name;
    std::function<void(Sleeper&)> start;
    std::function<void(Sleeper&)> update;
    // Frames: no sleep at all. Seconds: counted from the last frame, for requests renewed in
    // update. SecondsFromStart: counted from Start, so time already run is taken off. RealSeconds:
    // not touched by the time scale.
    enum class Expect { Frames, Seconds, SecondsFromStart, RealSeconds } expect;
    double seconds = 0;  // of game time (real time for RealSeconds); the sleep is that much real time at the case's time scale
};
using Expect = IdleCase::Expect;

class IdleWaitTest : public EngineTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleWaitTest, SleepsToTheFirstDueThingOrNotAtAll) {
    const IdleCase& c = GetParam();
    Sleeper* sleeper = nullptr;
    // The actions are set while the screen is being built, before Start calls them.
    OpenScreen("S", [&](engine::Node& root) {
        root.CreateChild("Static").SetLocalPosition({1, 2, 0});
        sleeper = &root.CreateChild("Sleeper").AddComponent<Sleeper>();
        sleeper->start = c.start;
        sleeper->update = c.update;
    });
    RunFrames(3);  // started, drawn once, then nothing changes
    const std::optional<double> wait = engine->idleWait();
    // A value where frames were expected, or none where a sleep was, ends the test here.
    ASSERT_EQ(wait.has_value(), c.expect != Expect::Frames) << (wait ? *wait : -1);
    if (!wait) return;
    const float scale = engine->time().timeScale;
    double expected = c.seconds;
    // At half speed a call due at 0.1 with 0.02 gone has 0.08 of game time left, which is 0.08 /
    // 0.5 = 0.16 real seconds.
    if (c.expect == Expect::SecondsFromStart) expected -= engine->time().scaledTime - sleeper->startedAt;
    // Game time is divided by the scale; real time is not. At scale 0 nothing in game time comes
    // due, so the longest sleep is expected, and the division by zero is avoided.
    if (c.expect == Expect::RealSeconds)
        expected = std::min(expected, engine::Engine::kIdleWaitMax);
    else
        expected = scale > 0 ? std::min(expected / scale, engine::Engine::kIdleWaitMax) : engine::Engine::kIdleWaitMax;
    EXPECT_NEAR(*wait, expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, IdleWaitTest,
    ::testing::Values(
        IdleCase{"Nothing", {}, {}, Expect::Seconds, 1e9},
        IdleCase{"DelayedCall", [](Sleeper& s) { s.Invoke(0.2f, [] {}); }, {}, Expect::SecondsFromStart, 0.2},
        IdleCase{"DelayedCallAtHalfSpeed",
                 [](Sleeper& s) {
                     s.engine().SetTimeScale(0.5f);
                     s.Invoke(0.1f, [] {});
                 },
                 {}, Expect::SecondsFromStart, 0.1},
        IdleCase{"FrozenTimeIgnoresScaledWaits",
                 [](Sleeper& s) {
                     // With time stopped, the call and the routine below stay 0.01 away for good
                     // and must not shorten the sleep.
                     s.engine().SetTimeScale(0);
                     s.Invoke(0.01f, [] {});
                     s.StartRoutine(s.Wait(engine::WaitSeconds(0.01)));
                 },
                 {}, Expect::Seconds, 1e9},
        IdleCase{"ScaledRoutine", [](Sleeper& s) { s.StartRoutine(s.Wait(engine::WaitSeconds(0.15))); }, {},
                 Expect::SecondsFromStart, 0.15},
        IdleCase{"RealTimeRoutine", [](Sleeper& s) { s.StartRoutine(s.Wait(engine::WaitRealSeconds(0.15))); }, {},
                 Expect::SecondsFromStart, 0.15},
        IdleCase{"WakeRequest", {}, [](Sleeper& s) { s.engine().WakeWithin(0.07); }, Expect::Seconds, 0.07},
        IdleCase{"WakeRequestAtDoubleSpeed", [](Sleeper& s) { s.engine().SetTimeScale(2); },
                 [](Sleeper& s) { s.engine().WakeWithin(0.5); }, Expect::Seconds, 0.5},
        IdleCase{"RealTimeWakeRequestWhileFrozen", [](Sleeper& s) { s.engine().SetTimeScale(0); },
                 [](Sleeper& s) {
                     s.engine().WakeWithinRealtime(0.3);
                     s.engine().WakeWithin(0.01);  // frozen: never due
                 },
                 Expect::RealSeconds, 0.3},
        IdleCase{"LongWakeRequestStillWakesWithinTheLongestSleep", {}, [](Sleeper& s) { s.engine().WakeWithin(30); },
                 Expect::Seconds, 30},
        IdleCase{"RoutineEveryFrame", [](Sleeper& s) { s.StartRoutine(s.Poll()); }, {}, Expect::Frames},
        IdleCase{"RoutineWaitingACondition",
                 [](Sleeper& s) { s.StartRoutine(s.Wait(engine::WaitUntil([] { return false; }))); }, {},
                 Expect::Frames},
        IdleCase{"Moving", {}, [](Sleeper& s) { s.node().Rotate(1); }, Expect::Frames},
        IdleCase{"HandedOverWork", {}, [](Sleeper& s) { s.engine().mainLoop().Post([] {}); }, Expect::Frames},
        IdleCase{"TouchHeld", [](Sleeper& s) { s.engine().input().PushTouchDown(1, {10, 10}); }, {}, Expect::Frames},
        IdleCase{"ScreenLoading", [](Sleeper& s) { s.engine().screens().LoadAsync("S")->allowSceneActivation = false; },
                 {}, Expect::Frames}),
    [](const ::testing::TestParamInfo<IdleCase>& p) { return std::string(p.param.name); });

TEST_F(EngineTest, RestIsLoggedOncePerOpenedScreenAndPostsWakeTheLoop) {
    engine::LogCapture log;
    OpenScreen("A", [](engine::Node& root) { root.CreateChild("x"); });
    RunFrames(5);
    // Loads the same screen again: the rest is noted per opening, not per name, so ten frames give
    // two lines.
    engine->screens().Load("A");
    RunFrames(5);
    int rests = 0;
    // Adds 1 for each line that matches exactly.
    for (const std::string& line : log.Messages(engine::LogLevel::Info)) rests += line == "at rest: A";
    EXPECT_EQ(rests, 2);

    std::atomic<int> wakes{0};
    engine->mainLoop().SetWaker([&wakes] { ++wakes; });
    std::thread worker([this] { engine->mainLoop().Post([] {}); });
    // After the join the post is complete, so the waker must have run within it, with no frame
    // needed.
    worker.join();
    EXPECT_EQ(wakes, 1);
    // The waker refers to the local `wakes`, so it is taken out before that goes.
    engine->mainLoop().SetWaker({});
}

}  // namespace
