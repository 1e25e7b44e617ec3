/*
 * Checks that listeners can be removed while an event is being raised, including by themselves,
 * without disturbing the others.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Event, ListenerRemovedDuringRaiseIsNotCalledAndOthersAre) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    engine::Event<int>::Token second = 0;
    event.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.Remove(second);
    });
    // Assigned after the first listener was added; that lambda holds `second` by reference, so it
    // sees this token when raised.
    second = event.Add([&](int) { calls.push_back("second"); });
    event.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });

    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "third 7"}));
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(Event, RaisingWithoutListenersDoesNothingAndSelfRemovalIsSafe) {
    engine::Event<> event;
    event.Raise();
    int calls = 0;
    engine::Event<>::Token self = 0;
    self = event.Add([&] {
        ++calls;
        event.Remove(self);
    });
    event.Raise();
    // Finds no listener left, so the count stays at 1.
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasListeners());
}

}  // namespace
