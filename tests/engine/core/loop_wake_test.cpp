/*
 * Checks what ends the loop's sleep, a notice from any thread or a finished job, and how much of
 * the elapsed time the next frame may then count.
 */
#include "engine/core/loop_wake.h"
#include "engine/core/time.h"
#include "engine/core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The waits below are long: a notice that does not end them shows as a hung test.
constexpr double kLong = 60;

TEST(LoopWake, ANoticeEndsTheWaitWhetherItCameBeforeOrDuringItAndResetForgetsIt) {
    engine::LoopWake wake;
    EXPECT_FALSE(wake.WaitFor(0.001)) << "no notice: the time runs out";

    wake.Notify();
    EXPECT_TRUE(wake.WaitFor(kLong)) << "a notice before the wait";
    EXPECT_TRUE(wake.WaitFor(kLong)) << "it holds until the loop resets it";

    wake.Reset();
    EXPECT_FALSE(wake.WaitFor(0));

    // The notice may land before the wait or during it; since it is kept until a reset, both end
    // the wait.
    std::thread other([&wake] { wake.Notify(); });
    EXPECT_TRUE(wake.WaitFor(kLong)) << "a notice from another thread during the wait";
    other.join();
}

TEST(LoopWake, AFinishedBackgroundJobWakesTheLoopWithItsWorkDone) {
    engine::LoopWake wake;
    engine::WorkerPool pool(2);
    pool.SetJobDone([&wake] { wake.Notify(); });
    std::atomic<bool> done{false};
    pool.Submit([&done] { done = true; });
    ASSERT_TRUE(wake.WaitFor(kLong));
    EXPECT_TRUE(done);
    // The hook refers to the local `wake`, so the pool must be idle before it is removed.
    pool.WaitIdle();
    pool.SetJobDone({});
}

TEST(FrameDelta, AStallCountsAtMostAQuarterSecondButAChosenSleepInFull) {
    struct Case {
        double elapsed, slept, expected;
    };
    // The result is elapsed, held between 0 and slept plus the stall limit: 0.4 after a chosen
    // sleep of 1.0 stays 0.4, while 3.0 is cut to 1.0 plus the limit.
    for (const Case& c : {Case{0.033, 0, 0.033}, Case{2.0, 0, engine::kMaxFrameStall}, Case{-0.5, 0, 0},
                          Case{1.0, 1.0, 1.0}, Case{0.4, 1.0, 0.4}, Case{3.0, 1.0, 1.0 + engine::kMaxFrameStall}})
        EXPECT_FLOAT_EQ(engine::FrameDelta(c.elapsed, c.slept), static_cast<float>(c.expected))
            << "elapsed " << c.elapsed << ", slept " << c.slept;
}

}  // namespace
