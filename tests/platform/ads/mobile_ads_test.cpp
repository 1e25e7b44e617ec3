/*
 * Drives the ads SDK inside a test engine and checks what it reports, in what order and on which
 * thread. Each test puts latencies and failure rates into the engine settings, makes a request,
 * lets the engine run for a little more than the latency, and then reads what came back. Callbacks
 * append short names to one mutex-guarded log held by the fixture, so a single vector comparison
 * checks both order and completeness. A load is refused before initialization, so tests that need
 * an ad initialize first, load, attach their watchers and only then show it.
 */
#include "platform/ads/mobile_ads.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "platform/ads/rewarded_video.h"
#include "tests/support/engine_fixture.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <thread>

namespace {

using ads::AdError;
using ads::AdapterState;
using ads::MobileAds;
using ads::RewardedAd;

// What the SDK told us, and whether it told us on the main thread.
struct Calls {
    // Callbacks may arrive on the SDK's thread while the test thread reads, so both the writer and
    // the reader take this lock.
    std::mutex mutex;
    std::vector<std::string> names;
    // Sticky: a single call on the main thread sets it and nothing clears it, so one check at the
    // end of a test covers every call recorded until then.
    bool onMain = false;
    // Taken when the fixture is constructed, which happens on the thread that runs the test.
    std::thread::id main = std::this_thread::get_id();
    void Add(const std::string& name) {
        std::lock_guard lock(mutex);
        names.push_back(name);
        if (std::this_thread::get_id() == main) onMain = true;
    }
    // Returns a copy made under the lock, so the caller can compare it while further calls are
    // still being added.
    std::vector<std::string> Names() {
        std::lock_guard lock(mutex);
        return names;
    }
};

class MobileAdsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The latencies are short but distinct, so a test can stop just before and just after each
        // of them. They are written before the SDK is constructed.
        Set("ads.init_seconds", 0.5);
        Set("ads.load_seconds", 1.0);
        Set("ads.video.seconds", 2.0);
        sdk = std::make_unique<MobileAds>(*engine);
    }
    void TearDown() override {
        // The SDK was built on a reference to the engine, so it has to go before the base class
        // tears the engine down.
        sdk.reset();
        EngineTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then carries on with
    // the old value.
    void Set(const std::string& name, nlohmann::json value) { ASSERT_TRUE(engine->settings().Set(name, value)) << name; }
    void Init() {
        sdk->Initialize([](const ads::InitializationStatus&) {});
        // 0.6 s is just past the 0.5 s initialization latency set in SetUp.
        RunSeconds(0.6);
    }
    // Requests an ad and waits for the answer. The callback writes into locals of this function by
    // reference, so the answer has to come before it returns: the load latency must stay under the
    // 1.1 s run below.
    std::shared_ptr<RewardedAd> Load(std::optional<AdError>* errorOut = nullptr) {
        std::shared_ptr<RewardedAd> loaded;
        std::optional<AdError> error;
        bool answered = false;
        sdk->LoadRewarded("unit/a", [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
            loaded = std::move(ad);
            error = std::move(e);
            answered = true;
        });
        RunSeconds(1.1);
        EXPECT_TRUE(answered);
        // Copied on success too, so an error left in the caller's variable by an earlier load is
        // cleared.
        if (errorOut) *errorOut = error;
        return loaded;
    }
    // Must be called before Show, or the "opened" event passes unrecorded.
    void Watch(RewardedAd& ad) {
        ad.OnAdFullScreenContentOpened.Add([this] { calls.Add("opened"); });
        ad.OnAdFullScreenContentClosed.Add([this] { calls.Add("closed"); });
        ad.OnAdFullScreenContentFailed.Add([this](const AdError& e) { calls.Add("failed: " + e.message); });
    }
    // Gives null once the overlay has gone, so tests that expect the button check for null or
    // click it while the video is up.
    engine::Button* CloseButton() {
        auto* node = engine->FindNode("RewardedVideo/Content/Header/Close");
        return node ? node->GetComponent<engine::Button>() : nullptr;
    }

    std::unique_ptr<MobileAds> sdk;
    Calls calls;
    engine::LogCapture log;
};

TEST_F(MobileAdsTest, InitializationListsTheAdaptersFromTheSettingsAfterItsLatencyOnTheSdkThread) {
    Set("ads.adapters", nlohmann::json::array({{{"name", "HouseAds"}, {"ready", true}},
                                               {{"name", "Partner"}, {"ready", false}, {"description", "No config."}}}));
    std::vector<ads::AdapterStatus> adapters;
    sdk->SetiOSAppPauseOnBackground(true);
    sdk->Initialize([&](const ads::InitializationStatus& status) {
        calls.Add("init");
        adapters = status.adapters;
    });
    // 0.4 s is short of the 0.5 s latency and nothing may have arrived; the next 0.2 s brings the
    // total to 0.6 s, past it.
    RunSeconds(0.4);
    EXPECT_TRUE(calls.Names().empty());
    EXPECT_FALSE(sdk->initialized());
    RunSeconds(0.2);
    ASSERT_EQ(calls.Names(), std::vector<std::string>{"init"});
    EXPECT_FALSE(calls.onMain);
    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_EQ(adapters[0].name, "HouseAds");
    EXPECT_EQ(adapters[0].state, AdapterState::Ready);
    EXPECT_EQ(adapters[1].state, AdapterState::NotReady);
    EXPECT_EQ(adapters[1].description, "No config.");
    // The same facts are read back through the component's state dump, which must agree with what
    // the callback received.
    const auto state = engine->FindNode("MobileAds")->component(0);
    nlohmann::json dumped;
    state->ExposeState(dumped);
    EXPECT_EQ(dumped["initialized"], true);
    EXPECT_EQ(dumped["pauseOnBackground"], true);
    EXPECT_EQ(dumped["adapters"][1]["ready"], false);
}

TEST_F(MobileAdsTest, LoadsAnswerAfterTheLatencyWithAnAdOrTheConfiguredError) {
    Init();
    bool answered = false;
    sdk->LoadRewarded("unit/a", [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
        calls.Add("load");
        // One flag gathers the whole success contract: an ad, no error, showable, and carrying the
        // unit id that was asked for.
        answered = ad && !e && ad->CanShowAd() && ad->adUnitId() == "unit/a";
    });
    RunSeconds(0.9);
    EXPECT_TRUE(calls.Names().empty());
    RunSeconds(0.2);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(calls.onMain);

    // The SDK is already initialized here, so this also shows that the fill settings are read
    // after start-up. A rate of 0 makes the load fail.
    Set("ads.fill_rate", 0.0);
    Set("ads.no_fill_message", "Nothing to show today.");
    std::optional<AdError> error;
    EXPECT_EQ(Load(&error), nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AdError::NoFill);
    EXPECT_EQ(error->message, "Nothing to show today.");
    EXPECT_TRUE(log.Contains("rewarded load for 'unit/a' failed: Nothing to show today."));
}

TEST_F(MobileAdsTest, AWindowAtRestSleepsNoLongerThanTheSdksNextAnswerEvenWhenTheGameIsPaused) {
    Init();
    Set("ads.load_seconds", 0.4);
    engine->SetTimeScale(0);
    sdk->LoadRewarded("unit/a", [](std::shared_ptr<RewardedAd>, std::optional<AdError>) {});
    RunFrames(3);
    const std::optional<double> wait = engine->idleWait();
    ASSERT_TRUE(wait.has_value());
    // Three frames have passed since the request, so that much of the 0.4 s is used up. With
    // frames of 1/60 s, for example, 0.35 s would remain. Unscaled time is used because the time
    // scale is 0.
    EXPECT_NEAR(*wait, 0.4 - 3 * engine->time().unscaledDeltaTime, 1e-3);
    RunSeconds(0.4);
    // With the answer delivered, the wait goes back to the engine's upper limit.
    EXPECT_EQ(engine->idleWait(), engine::Engine::kIdleWaitMax) << "nothing more waits";
    engine->SetTimeScale(1);
}

TEST_F(MobileAdsTest, ARequestBeforeInitializationOrWithoutAnIdIsInvalid) {
    std::optional<AdError> error;
    // No Init has run yet; the request is still answered through the callback, with an error
    // rather than silence.
    EXPECT_EQ(Load(&error), nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AdError::InvalidRequest);
    Init();
    bool invalid = false;
    sdk->LoadRewarded("", [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
        invalid = !ad && e && e->code == AdError::InvalidRequest;
    });
    RunSeconds(1.1);
    EXPECT_TRUE(invalid);
}

TEST_F(MobileAdsTest, AWholeVideoOpensGrantsTheRewardAtTheEndAndClosesWhenThePlayerSaysSo) {
    Init();
    auto ad = Load();
    ASSERT_TRUE(ad);
    Watch(*ad);
    engine->SetTimeScale(0);  // the game's time stands still; the video runs in real time
    ad->Show([this](const ads::Reward& r) { calls.Add("reward " + r.type); });
    EXPECT_FALSE(ad->CanShowAd());
    RunFrames(1);
    auto* video = engine->FindNode("RewardedVideo")->GetComponent<ads::RewardedVideo>();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(engine->FindNode("RewardedVideo/Content/Header/Countdown")->GetComponent<engine::Label>()->text(), "Reward in 2 s");
    EXPECT_EQ(calls.Names(), std::vector<std::string>{"opened"});

    engine->input().PushBack();  // ignored until the reward is earned
    // One second into a two-second video, the back press above must have left the overlay
    // standing.
    RunSeconds(1.0);
    EXPECT_NE(engine->FindNode("RewardedVideo"), nullptr);
    // Together with the earlier second this makes more than 2.1 s, past the end of the 2 s video.
    RunSeconds(1.1);
    EXPECT_TRUE(video->rewardGranted());
    EXPECT_EQ(engine->FindNode("RewardedVideo/Content/Header/Countdown")->GetComponent<engine::Label>()->text(), "Reward granted");
    // The doubled word is the prefix written by the callback followed by the reward's type, which
    // is "reward" here. It arrives before the player closes the video.
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"opened", "reward reward"}));
    ASSERT_NE(CloseButton(), nullptr);
    CloseButton()->Click();
    RunFrames(1);
    EXPECT_EQ(engine->FindNode("RewardedVideo"), nullptr);
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"opened", "reward reward", "closed"}));
    EXPECT_FALSE(calls.onMain);

    ad->Show(nullptr);  // a used ad cannot be shown again
    // The failure is already recorded when Show returns, with no frame in between.
    EXPECT_EQ(calls.Names().back(), "failed: The ad has already been shown.");
}

TEST_F(MobileAdsTest, ClosingEarlyForfeitsTheReward) {
    Init();
    auto ad = Load();
    ASSERT_TRUE(ad);
    Watch(*ad);
    ad->Show([this](const ads::Reward&) { calls.Add("reward"); });
    RunSeconds(1.0);
    CloseButton()->Click();
    // Runs well past the point where the 2 s video would have ended, so a reward granted late
    // would show up in the list.
    RunSeconds(2.0);
    EXPECT_EQ(calls.Names(), (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(MobileAdsTest, AShowFailureComesAloneAndNothingIsOnScreen) {
    Set("ads.show_failure_rate", 1.0);
    Set("ads.show_error_message", "Video broke.");
    Init();
    auto ad = Load();
    ASSERT_TRUE(ad);
    Watch(*ad);
    ad->Show([this](const ads::Reward&) { calls.Add("reward"); });
    // Checked straight after Show, before any frame, so the overlay is not even created for a
    // moment.
    EXPECT_EQ(engine->FindNode("RewardedVideo"), nullptr);
    RunSeconds(0.3);
    EXPECT_EQ(calls.Names(), std::vector<std::string>{"failed: Video broke."});
    // A failed show uses the ad up just as a successful one does.
    EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(MobileAdsTest, TheInspectorShowsTheSetUpAndReportsItsClose) {
    // Set before initialization; the inspector lines below must repeat both values.
    sdk->SetRequestConfiguration({ads::MaxAdContentRating::PG, true});
    Init();
    sdk->OpenAdInspector([this](std::optional<AdError> e) { calls.Add(e ? "error" : "inspector closed"); });
    RunFrames(1);
    auto* rating = engine->FindNode("AdInspector/Panel/Request/Line1");
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->GetComponent<engine::Label>()->text(), "Max ad content rating: PG");
    EXPECT_EQ(engine->FindNode("AdInspector/Panel/Request/Line2")->GetComponent<engine::Label>()->text(),
              "Child-directed treatment: true");
    // This test sets no adapter list, so the line shows the adapter present by default.
    EXPECT_EQ(engine->FindNode("AdInspector/Panel/Adapters/Line1")->GetComponent<engine::Label>()->text(),
              "HouseAds: ready (Ready.)");
    engine->FindNode("AdInspector/Panel/Close")->GetComponent<engine::Button>()->Click();
    RunFrames(1);
    EXPECT_EQ(engine->FindNode("AdInspector"), nullptr);
    // The optional error is empty on a normal close, which the callback turns into this text.
    EXPECT_EQ(calls.Names(), std::vector<std::string>{"inspector closed"});
}

}  // namespace
