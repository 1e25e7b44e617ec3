// Screenshots of the house ad network's overlays for a person to look at: the rewarded video
// halfway through, and the ad inspector (written to the artifacts folder).
#include "platform/ads/mobile_ads.h"

#include "tests/support/engine_fixture.h"

#include <filesystem>

namespace {

class AdsScreenshotTest : public testing_support::EngineTest {};

TEST_F(AdsScreenshotTest, TheVideoHalfwayAndTheInspector) {
    ASSERT_TRUE(engine->settings().Set("ads.video.seconds", 6.0));
    ads::MobileAds sdk(*engine);
    sdk.SetRequestConfiguration({ads::MaxAdContentRating::G, std::nullopt});
    sdk.Initialize(nullptr);
    std::shared_ptr<ads::RewardedAd> loaded;
    sdk.LoadRewarded("house/rewarded/hint", [&](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError>) {
        loaded = std::move(ad);
    });
    RunSeconds(1.2);
    ASSERT_TRUE(loaded);
    loaded->Show(nullptr);
    RunSeconds(3.3);
    Shot("ads_rewarded_video.png");
    engine->FindNode("RewardedVideo")->Destroy();
    sdk.OpenAdInspector(nullptr);
    RunFrames(2);
    Shot("ads_inspector.png");
}

}  // namespace
