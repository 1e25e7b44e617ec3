/*
 * Exercises remote configuration against a local HTTP server and local files. Values pass through
 * three stages: defaults set at construction, a fetched document that stays invisible, and
 * activation, which lets it override the defaults. Fetches finish on the main loop, so the tests
 * run engine frames until the callback has fired. All tests of the suite share one server and its
 * folder, so each test publishes the documents it needs itself.
 */
#include "platform/analytics/remote_config.h"
#include "tests/platform/analytics/loopback_server.h"
#include "tests/support/engine_fixture.h"

#include <optional>

namespace {

using analytics::FetchFailureReason;
using analytics::FetchOutcome;
using analytics::LastFetchStatus;
using analytics::RemoteConfig;
using analytics::RemoteConfigOptions;
using analytics_test::LoopbackServer;
using testing_support::WriteFile;

// Every value differs from the defaults set in Make, so a read tells which of the two it came
// from. hint_reward is text on purpose and must still read as the number 4.
constexpr const char* kDocument = R"({"partidas_rate": 7, "hint_reward": "4", "show_consent": false, "version_android": "1.2"})";

class RemoteConfigTest : public testing_support::EngineTest {
protected:
    // With the default interval of 0 a fetch may follow another at once; the throttling tests pass
    // 3600 seconds.
    std::unique_ptr<RemoteConfig> Make(std::string url, double interval = 0) {
        auto config = std::make_unique<RemoteConfig>(engine->workers(), engine->mainLoop(),
                                                     RemoteConfigOptions{std::move(url), interval, 5});
        config->SetDefaults({{"partidas_rate", 10}, {"hint_reward", 3}, {"show_consent", true}, {"version_android", "0"}},
                            nullptr);
        return config;
    }
    // Runs the fetch to its completion and activates what it brought.
    std::optional<FetchOutcome> FetchAndActivate(RemoteConfig& config) {
        std::optional<FetchOutcome> outcome;
        config.Fetch([&](FetchOutcome o) { outcome = o; });
        // Stops at the first answer, or after 300 frames so that a lost completion fails the test
        // instead of hanging it. An empty result means no answer came.
        for (int i = 0; i < 300 && !outcome; ++i) engine->Frame();
        // Runs after failed fetches too, and must then leave the values as they were.
        config.Activate(nullptr);
        RunFrames(1);
        return outcome;
    }

    // One server for the suite: starting it takes a while.
    static void SetUpTestSuite() { server_ = std::make_unique<LoopbackServer>(); }
    static void TearDownTestSuite() { server_.reset(); }
    // The suite set-up runs before any fixture is constructed, so the pointer is filled by the
    // time this reference is bound.
    LoopbackServer& server = *server_;

private:
    static inline std::unique_ptr<LoopbackServer> server_;
};

TEST_F(RemoteConfigTest, FetchOutcomesByAddress) {
    server.Serve("config.json", kDocument);
    // This page and the list below arrive with a successful HTTP status, so their failures come
    // from the content: one is not JSON, the other is JSON but not an object.
    server.Serve("page.html", "<html>no</html>");
    server.Serve("list.json", "[1, 2]");
    WriteFile(dir / "config.json", kDocument);
    struct Case {
        const char* name;
        std::string url;
        FetchOutcome outcome;
        // 7 comes from the document and 10 is the default, so this column shows whether the
        // fetched values took effect.
        std::int64_t partidasRate;  // after activation
    };
    const Case cases[] = {
        {"http", server.Url("/config.json"), FetchOutcome::Completed, 7},
        {"file", "file://" + (dir / "config.json").string(), FetchOutcome::Completed, 7},
        {"nothing published", "", FetchOutcome::Completed, 10},
        {"http 404", server.Url("/missing.json"), FetchOutcome::Failed, 10},
        {"not JSON", server.Url("/page.html"), FetchOutcome::Failed, 10},
        {"not an object", server.Url("/list.json"), FetchOutcome::Failed, 10},
        {"unreachable", LoopbackServer::UnreachableUrl(), FetchOutcome::Failed, 10},
        {"missing file", "file://" + (dir / "absent.json").string(), FetchOutcome::Failed, 10},
        {"other scheme", "ftp://127.0.0.1/config.json", FetchOutcome::Failed, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new configuration for each case, so neither a fetch time nor activated values carry
        // over from the one before.
        auto config = Make(c.url);
        EXPECT_EQ(FetchAndActivate(*config), c.outcome);
        const auto info = config->info();
        const bool ok = c.outcome == FetchOutcome::Completed;
        EXPECT_EQ(info.status, ok ? LastFetchStatus::Success : LastFetchStatus::Failure);
        EXPECT_EQ(info.failureReason, ok ? FetchFailureReason::None : FetchFailureReason::Error);
        // The fetch time stays at its zero value until a fetch succeeds, so a failed first fetch
        // must leave it there.
        EXPECT_EQ(info.fetchTime == analytics::WallTime{}, !ok);
        EXPECT_EQ(info.error.empty(), ok);
        EXPECT_EQ(config->GetLong("partidas_rate"), c.partidasRate);
    }
}

TEST_F(RemoteConfigTest, FetchedValuesAreReadOnlyAfterActivation) {
    server.Serve("config.json", kDocument);
    auto config = Make(server.Url("/config.json"));
    std::optional<FetchOutcome> outcome;
    config->Fetch([&](FetchOutcome o) { outcome = o; });
    RunFrames(2);
    ASSERT_EQ(outcome, FetchOutcome::Completed);
    // The fetch has completed, yet the default 3 still reads; the 4 appears only after Activate
    // below.
    EXPECT_EQ(config->GetLong("hint_reward"), 3);
    bool activated = false;
    config->Activate([&](bool any) { activated = any; });
    RunFrames(1);
    EXPECT_TRUE(activated);
    EXPECT_EQ(config->GetLong("hint_reward"), 4);
    EXPECT_FALSE(config->GetBool("show_consent"));
    EXPECT_EQ(config->GetString("version_android"), "1.2");
}

TEST_F(RemoteConfigTest, ValuesOfTheWrongTypeReadAsTheirDefault) {
    // The text "12" reads as 12, but 7.5 is not cut to 7, " 5" is not trimmed, and the
    // twenty-digit number exceeds the 64-bit range. Those three, like plain text, null and an
    // object, fall back to the default.
    server.Serve("config.json", R"({"i": "12", "neg": -3, "f": 7.5, "s": "hello", "big": "99999999999999999999",
        "b1": "1", "b2": "yes", "bt": true, "n": null, "o": {"x": 1}, "sp": " 5"})");
    auto config = std::make_unique<RemoteConfig>(engine->workers(), engine->mainLoop(),
                                                 RemoteConfigOptions{server.Url("/config.json"), 0, 5});
    // The keys expected to fall back have defaults that differ from one another, so a mix-up
    // between keys would show. The boolean defaults are the opposite of what a wrong reading would
    // give.
    config->SetDefaults({{"i", 1}, {"neg", 1}, {"f", 2}, {"s", 3}, {"big", 4}, {"b1", false}, {"b2", true},
                         {"bt", false}, {"n", 6}, {"o", 7}, {"sp", 8}},
                        nullptr);
    ASSERT_EQ(FetchAndActivate(*config), FetchOutcome::Completed);
    struct Long {
        const char* key;
        std::int64_t value;
    };
    // The last key has neither a fetched value nor a default and reads as 0.
    for (const Long& c : {Long{"i", 12}, Long{"neg", -3}, Long{"f", 2}, Long{"s", 3}, Long{"big", 4}, Long{"n", 6},
                          Long{"o", 7}, Long{"sp", 8}, Long{"unknown", 0}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(config->GetLong(c.key), c.value);
    }
    EXPECT_TRUE(config->GetBool("b1"));
    EXPECT_TRUE(config->GetBool("b2"));   // "yes" is not a boolean here: the default
    EXPECT_TRUE(config->GetBool("bt"));
    EXPECT_FALSE(config->GetBool("unknown"));
    // The same 7.5 that is no valid integer can still be read as text.
    EXPECT_EQ(config->GetString("f"), "7.5");
    EXPECT_EQ(config->GetString("s"), "hello");
    EXPECT_EQ(config->GetString("unknown"), "");
}

TEST_F(RemoteConfigTest, AFetchWithinTheMinimumIntervalIsThrottledUntilItsEnd) {
    server.Serve("config.json", kDocument);
    auto config = Make(server.Url("/config.json"), 3600);
    ASSERT_EQ(FetchAndActivate(*config), FetchOutcome::Completed);
    const auto first = config->info();

    // The changed document makes a wrongly accepted fetch visible: the rate would become 99
    // instead of staying 7.
    server.Serve("config.json", R"({"partidas_rate": 99})");
    EXPECT_EQ(FetchAndActivate(*config), FetchOutcome::Failed);
    const auto info = config->info();
    EXPECT_EQ(info.status, LastFetchStatus::Failure);
    EXPECT_EQ(info.failureReason, FetchFailureReason::Throttled);
    // The refused attempt does not move the fetch time, so repeated tries cannot push the end of
    // the interval further away.
    EXPECT_EQ(info.fetchTime, first.fetchTime);
    EXPECT_EQ(info.throttledEndTime, first.fetchTime + std::chrono::seconds(3600));
    EXPECT_EQ(config->GetLong("partidas_rate"), 7);
}

TEST_F(RemoteConfigTest, FailedFetchesDoNotThrottleTheNext) {
    // The document does not exist yet, so the first fetch gets a 404. Despite the 3600 s interval
    // the second goes through at once, because only a successful fetch starts the interval.
    auto config = Make(server.Url("/later.json"), 3600);
    EXPECT_EQ(FetchAndActivate(*config), FetchOutcome::Failed);
    server.Serve("later.json", kDocument);
    EXPECT_EQ(FetchAndActivate(*config), FetchOutcome::Completed);
    EXPECT_EQ(config->GetLong("partidas_rate"), 7);
}

TEST_F(RemoteConfigTest, TheFirstOfTwoFetchesInFlightSeesThePendingSecond) {
    server.Serve("config.json", kDocument);
    auto config = Make(server.Url("/config.json"));
    std::vector<LastFetchStatus> seen;
    // The status belongs to the configuration, not to a single fetch. When the first callback
    // runs, the second request is still open, so it reads Pending.
    config->Fetch([&](FetchOutcome) { seen.push_back(config->info().status); });
    config->Fetch([&](FetchOutcome) { seen.push_back(config->info().status); });
    RunFrames(3);
    EXPECT_EQ(seen, (std::vector{LastFetchStatus::Pending, LastFetchStatus::Success}));
}

TEST_F(RemoteConfigTest, ACompletionAfterTheConfigIsGoneIsDropped) {
    server.Serve("config.json", kDocument);
    // Declared outside the block so that it outlives the configuration and a late callback could
    // still be noticed.
    bool called = false;
    {
        auto config = Make(server.Url("/config.json"));
        config->Fetch([&](FetchOutcome) { called = true; });
    }
    // These frames give the completion the chance to arrive after its owner was destroyed.
    RunFrames(3);
    EXPECT_FALSE(called);
}

}  // namespace
