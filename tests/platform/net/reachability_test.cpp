/*
 * Checks that the network.reachable setting overrides the state of the interfaces, and that "auto"
 * or an unknown word falls back to it.
 */
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "platform/net/reachability.h"

#include <gtest/gtest.h>

namespace {

engine::Settings WithReachable(const std::string& value) {
    return engine::Settings(nlohmann::json{{"network", {{"reachable", value}}}});
}

TEST(ReachabilityTest, TheSettingForcesTheAnswerOrLeavesItToTheInterfaces) {
    EXPECT_TRUE(net::IsNetworkReachable(WithReachable("yes")));
    EXPECT_FALSE(net::IsNetworkReachable(WithReachable("no")));
    // The test machine may be online or offline, so the expected value is asked for, not fixed.
    EXPECT_EQ(net::IsNetworkReachable(WithReachable("auto")), net::AnyNetworkInterfaceUp());
}

TEST(ReachabilityTest, AnUnknownSettingIsReportedAndReadAsAuto) {
    engine::LogCapture log;
    EXPECT_EQ(net::IsNetworkReachable(WithReachable("maybe")), net::AnyNetworkInterfaceUp());
    EXPECT_TRUE(log.Contains("network.reachable is 'maybe'"));
}

}  // namespace
