/*
 * Drives the rewarded ad controller inside a test engine, with the SDK's delays and failure rates
 * taken from engine settings, and counts which callbacks fire. Ready() starts the SDK and Loaded()
 * puts an ad in its slot, in that order, before a test shows one. Waits run slightly past the
 * configured delay, such as 0.3 s for a start of 0.2 s. The age table is checked apart, without an
 * engine.
 */
#include "services/ads_control.h"

#include "data/preference_keys.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "platform/ads/mobile_ads.h"
#include "platform/consent/consent_form.h"
#include "services/consent_manager.h"
#include "services/services_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/json_lines.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace {

using services::AdsControl;
using services::AdsRateFor;
using services::enmRewardedAdsType;

class AdsControlTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Set("ads.init_seconds", 0.2);
        Set("ads.load_seconds", 0.5);
        Set("ads.video.seconds", 2.0);
    }
    // A rejected setting marks the test as failed, but ASSERT_TRUE leaves only this helper; the
    // test itself runs on.
    void Set(const std::string& name, nlohmann::json value) { ASSERT_TRUE(engine->settings().Set(name, value)) << name; }
    AdsControl& Ready() {
        auto& ads = AdsControl::Instance();
        ads.InitAdsControl();
        RunSeconds(0.3);
        RunFrames(1);  // the completion reaches the main loop a frame after the SDK's thread
        EXPECT_TRUE(ads.adsSdkInit());
        return ads;
    }
    // The request is not forced, so it counts on no other load being in flight. It waits 0.6 s for
    // a load of 0.5 s, then one more frame for the result to arrive.
    void Loaded(AdsControl& ads, enmRewardedAdsType type) {
        ads.LoadRewarded(type, false);
        RunSeconds(0.6);
        RunFrames(1);
        ASSERT_TRUE(ads.IsRewardLoaded(type));
    }
    // Reads the request count of one ad unit from the SDK's own state, which is how the tests tell
    // a load that started from one that was skipped. A unit that is not listed counts as 0.
    int Requests(AdsControl& ads, enmRewardedAdsType type) {
        const auto state = ads.sdk().State();
        for (const auto& unit : state["adUnits"])
            if (unit["id"] == ads.AdUnitId(type)) return unit["requests"].get<int>();
        return 0;
    }
    float Db(const char* name) {
        // Starts at 1, which no test expects, so a lookup that leaves it untouched cannot pass for
        // 0 or -80.
        float db = 1;
        engine->audio().GetFloat(name, &db);
        return db;
    }
    void TapClose() {
        auto* node = engine->FindNode("RewardedVideo/Content/Header/Close");
        ASSERT_NE(node, nullptr);
        node->GetComponent<engine::Button>()->Click();
        RunFrames(2);
    }

    // Counters instead of flags, so a callback that fires twice is noticed as well as one that
    // never fires.
    int rewards = 0, cancels = 0, failures = 0;
    AdsControl::Action reward = [this] { ++rewards; };
    AdsControl::Action cancel = [this] { ++cancels; };
    engine::LogCapture log;
};

TEST(AdsRate, TheAgeTableAndTheChildDirectedFlag) {
    struct Case {
        int age;
        bool privacy;
        const char* log;
        std::optional<std::string> rating;
        std::optional<bool> childDirected;
    };
    // The log letter and the rating sent differ for adults: 18 and 30 log "M" but set no rating.
    // The child flag is true for the rows aged 2 to 10 with privacy options and otherwise stays
    // unset, never false.
    const Case cases[] = {
        {30, true, "M", std::nullopt, std::nullopt},    {18, false, "M", std::nullopt, std::nullopt},
        {15, true, "T", "T", std::nullopt},             {10, true, "PG", "PG", true},
        {10, false, "PG", "PG", std::nullopt},          {7, true, "PG", "PG", true},
        {6, true, "G", "G", true},                      {2, true, "G", "G", true},
        {1, true, "G", "G", std::nullopt},              {0, true, "G", "G", std::nullopt},
        {0, false, "G", "G", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("age " + std::to_string(c.age) + (c.privacy ? " with privacy options" : ""));
        const auto rate = AdsRateFor(c.age, c.privacy);
        EXPECT_EQ(rate.adsRateLog, c.log);
        EXPECT_EQ(rate.configuration.maxAdContentRating, c.rating);
        EXPECT_EQ(rate.configuration.tagForChildDirectedTreatment, c.childDirected);
    }
}

TEST_F(AdsControlTest, InitializesOnceWithTheRatingOfTheStoredAgeAndLogsEachAdapter) {
    Set("ads.adapters", nlohmann::json::array({{{"name", "HouseAds"}, {"ready", true}}, {{"name", "Partner"}, {"ready", false}}}));
    engine->preferences().SetInt(data::pref::AGE, 10);
    services::ServicesManager::Instance().InitServicios();
    RunFrames(5);
    auto& ads = AdsControl::Instance();
    EXPECT_EQ(ads.node().name(), "AdsControlContainer");
    // At age 10 the child-directed flag depends on the privacy options, so this component has to
    // be in place before InitAdsControl() works out the configuration.
    ads.node().AddComponent<services::ConsentManager>().PrivacyOptionsRequirement = true;

    bool waited = false;
    struct Waiter : engine::Component {
        bool* done = nullptr;
        engine::Routine Run(AdsControl& a) {
            auto wait = a.WaitForAdsSdk();
            co_await std::move(wait);
            *done = true;
        }
    };
    auto& waiter = engine->persistentRoot().CreateChild("Waiter").AddComponent<Waiter>();
    waiter.done = &waited;
    ads.InitAdsControl();
    waiter.StartRoutine(waiter.Run(ads));
    EXPECT_TRUE(ads.isInit());
    EXPECT_EQ(ads.adsRateLog(), "PG");
    const auto configuration = ads.sdk().requestConfiguration();
    EXPECT_EQ(configuration.maxAdContentRating, std::optional<std::string>("PG"));
    EXPECT_EQ(configuration.tagForChildDirectedTreatment, std::optional<bool>(true));
    EXPECT_EQ(ads.sdk().State()["pauseOnBackground"], true);
    // The start takes 0.2 s: after 0.1 s the waiting routine must still be suspended, and after
    // 0.3 s in all it must have finished.
    RunSeconds(0.1);
    EXPECT_FALSE(waited);
    RunSeconds(0.2);
    EXPECT_TRUE(ads.adsSdkInit());
    EXPECT_TRUE(waited);
    EXPECT_TRUE(log.Contains("Adapter: HouseAds is initialized."));
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{"Adapter: Partner not ready."});

    // An age changed after the first start must not reach the SDK: the second call returns without
    // working out the rating again.
    engine->preferences().SetInt(data::pref::AGE, 30);
    ads.InitAdsControl();  // does nothing
    EXPECT_EQ(ads.adsRateLog(), "PG");
    EXPECT_EQ(ads.sdk().requestConfiguration().maxAdContentRating, std::optional<std::string>("PG"));

    int adsRate = 0;
    for (const auto& json : testing_support::JsonLines(dir / "analytics" / "events.jsonl")) {
        if (json.value("user_property", "") == "AdsRate") {
            ++adsRate;
            EXPECT_EQ(json["value"], "PG");
        }
    }
    // InitAdsControl() ran twice, yet the property was sent once.
    EXPECT_EQ(adsRate, 1);
}

TEST_F(AdsControlTest, OneLoadInFlightForBothKinds) {
    auto& ads = Ready();
    ads.LoadRewarded(enmRewardedAdsType::OnlineTicket, false);
    EXPECT_TRUE(ads.rewardedLoading());
    // The load in flight blocks the other kind too. This request is dropped, not queued: its unit
    // still counts 0 requests after the first load has finished.
    ads.LoadRewarded(enmRewardedAdsType::Hint, false);
    RunSeconds(0.6);
    EXPECT_FALSE(ads.rewardedLoading());
    EXPECT_TRUE(ads.IsRewardLoaded(enmRewardedAdsType::OnlineTicket));
    EXPECT_FALSE(ads.IsRewardLoaded(enmRewardedAdsType::Hint));
    EXPECT_EQ(Requests(ads, enmRewardedAdsType::Hint), 0);
}

TEST_F(AdsControlTest, ALoadedAdIsFreshFor180SecondsOfScaledTime) {
    StartEngine(0.5f);
    // StartEngine() replaced the engine that SetUp() configured, so the delays are set again.
    Set("ads.init_seconds", 0.2);
    Set("ads.load_seconds", 0.5);
    auto& ads = Ready();
    Loaded(ads, enmRewardedAdsType::Hint);
    const double requested = ads.lastRewardTime();
    // Brings the age of the ad to 100 s, whatever time Loaded() used up since the request. The
    // next 100 s take it to 200, past the limit of 180, so the first call is skipped and the
    // second one loads.
    RunSeconds(100 - (engine->time().scaledTime - requested));
    ads.LoadRewarded(enmRewardedAdsType::Hint, false);
    EXPECT_FALSE(ads.rewardedLoading());
    EXPECT_EQ(Requests(ads, enmRewardedAdsType::Hint), 1);
    RunSeconds(100);
    ads.LoadRewarded(enmRewardedAdsType::Hint, false);
    EXPECT_TRUE(ads.rewardedLoading());
    EXPECT_EQ(Requests(ads, enmRewardedAdsType::Hint), 2);
    ads.LoadRewarded(enmRewardedAdsType::Hint, true);  // forced: a second request even in flight
    EXPECT_EQ(Requests(ads, enmRewardedAdsType::Hint), 3);
}

TEST_F(AdsControlTest, ShowingWithoutAnAdStartsAForcedLoadAndCallsNothing) {
    auto& ads = Ready();
    ads.ShowRewardedAd(enmRewardedAdsType::Hint, reward, cancel);
    EXPECT_TRUE(ads.rewardedLoading());
    EXPECT_EQ(Requests(ads, enmRewardedAdsType::Hint), 1);
    ads.ShowRewardedAd(enmRewardedAdsType::Hint, reward, cancel);  // in flight: no second load
    EXPECT_EQ(Requests(ads, enmRewardedAdsType::Hint), 1);
    RunSeconds(0.6);
    EXPECT_TRUE(ads.IsRewardLoaded(enmRewardedAdsType::Hint));
    // The load that the show started has finished, but no video opens by itself; it takes another
    // ShowRewardedAd().
    EXPECT_EQ(engine->FindNode("RewardedVideo"), nullptr);
    EXPECT_EQ(rewards + cancels, 0);
    EXPECT_EQ(engine->time().timeScale, 1);
}

TEST_F(AdsControlTest, ClosingAfterTheRewardCallsOnlyTheRewardAndGivesTimeAndSoundBack) {
    auto& ads = Ready();
    Loaded(ads, enmRewardedAdsType::Hint);
    ads.ShowRewardedAd(enmRewardedAdsType::Hint, reward, cancel);
    EXPECT_EQ(engine->time().timeScale, 0);
    EXPECT_EQ(Db("FxVolume"), -80);
    EXPECT_TRUE(ads.videoShowing());
    // The video lasts 2 s and runs on although the time scale is 0.
    RunSeconds(2.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(ads.rewardEarned());
    // Earning the reward does not resume the game; time and sound come back when the video is
    // closed.
    EXPECT_EQ(engine->time().timeScale, 0);
    TapClose();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_EQ(Db("FxVolume"), 0);
    EXPECT_FALSE(ads.videoShowing());
    EXPECT_FALSE(ads.IsRewardLoaded(enmRewardedAdsType::Hint));  // destroyed, still in its slot
    nlohmann::json state;
    ads.ExposeState(state);
    EXPECT_FALSE(state["rewarded"][0]["ad"].is_null());
    EXPECT_EQ(state["rewarded"][0]["loaded"], false);
}

TEST_F(AdsControlTest, ClosingBeforeTheRewardCallsOnlyTheCancel) {
    auto& ads = Ready();
    Loaded(ads, enmRewardedAdsType::OnlineTicket);
    ads.ShowRewardedAd(enmRewardedAdsType::OnlineTicket, reward, cancel);
    // Half of the 2 s video, so the reward has not been earned yet.
    RunSeconds(1.0);
    engine->input().PushBack();  // the game beneath does not see it, the video ignores it
    RunFrames(1);
    EXPECT_NE(engine->FindNode("RewardedVideo"), nullptr);
    TapClose();
    // Runs past the point where the video would have ended, so a reward arriving after the close
    // would be counted.
    RunSeconds(2.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_FALSE(ads.IsRewardLoaded(enmRewardedAdsType::OnlineTicket));
}

TEST_F(AdsControlTest, AFailedShowRaisesOnFailAdAloneAndRestoresTime) {
    Set("ads.show_failure_rate", 1.0);
    auto& ads = Ready();
    Loaded(ads, enmRewardedAdsType::Hint);
    // The handler is registered on the class, not on one controller, and captures this fixture. It
    // has to be removed before the fixture goes away.
    const auto token = AdsControl::AddOnFailAd([this] { ++failures; });
    ads.ShowRewardedAd(enmRewardedAdsType::Hint, reward, cancel);
    // Time stops as soon as the show is asked for, before its failure is known, so the failure
    // path has to restore it.
    EXPECT_EQ(engine->time().timeScale, 0);
    RunSeconds(0.4);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(rewards + cancels, 0);
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_EQ(Db("MusicVolume"), 0);
    EXPECT_FALSE(ads.IsRewardLoaded(enmRewardedAdsType::Hint));
    AdsControl::RemoveOnFailAd(token);
}

TEST_F(AdsControlTest, AFailedLoadIsLoggedAndKeepsTheSlot) {
    auto& ads = Ready();
    Loaded(ads, enmRewardedAdsType::Hint);
    Set("ads.fill_rate", 0.0);
    // Forced, because the ad just loaded is still fresh and a plain request would be skipped. With
    // a fill rate of 0 this load fails, and the earlier ad must stay usable.
    ads.LoadRewarded(enmRewardedAdsType::Hint, true);
    RunSeconds(0.6);
    EXPECT_FALSE(ads.rewardedLoading());
    EXPECT_TRUE(log.Contains("rewarded failed to receive Ad with message: No fill."));
    EXPECT_TRUE(ads.IsRewardLoaded(enmRewardedAdsType::Hint));
}

TEST_F(AdsControlTest, ASecondControllerRemovesItsOwnObject) {
    auto& first = AdsControl::Instance();
    engine->persistentRoot().CreateChild("OtroAds").AddComponent<AdsControl>();
    // Removal is checked after a frame has run; the first controller must remain the registered
    // one.
    RunFrames(1);
    EXPECT_EQ(engine->persistentRoot().Find("OtroAds"), nullptr);
    EXPECT_EQ(AdsControl::Registered(), &first);
}

}  // namespace
