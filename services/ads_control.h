#pragma once
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "platform/ads/ad_types.h"
#include "services/enm_rewarded_ads_type.h"

#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace ads {
class MobileAds;
class RewardedAd;
}  // namespace ads

namespace services {

/// The content rating and request configuration chosen from the player's age.
struct AdsRate {
    std::string adsRateLog;  ///< "M", "T", "PG" or "G"
    ads::RequestConfiguration configuration;
};
/// The age table: 18+ "M" (no limit), 13-17 "T", 7-12 "PG", up to 6 "G"; the child-directed
/// flag only for "PG" and "G", only when privacy options are required and the age is 2 or more.
AdsRate AdsRateFor(int age, bool requiresPrivacy);

/// The one long-lived object that talks to the ad SDK: initializes it once with the rating
/// chosen from the player's age, loads rewarded videos of the two kinds ahead of time and
/// shows them. While a video is on screen the scaled time stands still and the game is muted;
/// afterwards exactly one of: the caller's reward callback, its cancel callback (closed
/// without the reward), or `OnFailAd` (the show failed). Lives on "AdsControlContainer".
/// Main thread only; the SDK's callbacks are handed to the main loop.
class AdsControl : public engine::Component {
public:
    using FailAdAction = std::function<void()>;
    using Action = std::function<void()>;
    static constexpr double kFreshSeconds = 180;

    AdsControl();
    ~AdsControl() override;

    /// The registered controller, else one on the open screens, else a new one on a new
    /// long-lived object "AdsControlContainer".
    static AdsControl& Instance();
    static AdsControl* Registered();

    /// Initializes the SDK (age rating, pause on background, adapters); later calls do nothing.
    void InitAdsControl();
    /// Finishes as soon as the SDK has reported the end of its initialization.
    engine::Routine WaitForAdsSdk();

    /// Starts loading a video of `type` unless (without `forceReload`) a load of either kind is
    /// in flight, or the kind has a showable video and the last request is under 180 s of
    /// scaled time old.
    void LoadRewarded(enmRewardedAdsType type, bool forceReload);
    bool IsRewardLoaded(enmRewardedAdsType type) const;
    /// Shows the kind's video if one is loaded; else starts a forced load (unless one is in
    /// flight) and calls nothing.
    void ShowRewardedAd(enmRewardedAdsType type, Action resultCallback, Action cancelAdCallback);
    /// Opens the SDK's inspector; closing it does nothing further.
    void ShowMediationTestSuite();

    /// Subscribes to the show-failure notification (raised on the main loop).
    static engine::Event<>::Token AddOnFailAd(FailAdAction action);
    static void RemoveOnFailAd(engine::Event<>::Token token);

    /// The ad-unit identifier of a kind (settings "ads.units.hint", "ads.units.online_ticket").
    std::string AdUnitId(enmRewardedAdsType type) const;

    bool isInit() const { return isInit_; }
    bool adsSdkInit() const { return adsSdkInit_; }
    const std::string& adsRateLog() const { return adsRateLog_; }
    bool rewardedLoading() const { return rewardedLoading_; }
    double lastRewardTime() const { return lastRewardTime_; }
    bool rewardEarned() const { return showing_ && showing_->rewardEarned.load(std::memory_order_acquire); }
    /// The video on screen (or being asked for), from the show request to its close or failure.
    bool videoShowing() const { return videoShowing_; }
    ads::MobileAds& sdk() { return *sdk_; }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // One per show. The reward flag is written on the SDK's thread and read on the main loop
    // by the close handler, which the SDK delivers after the reward; the atomic makes that
    // hand-over well defined.
    struct Showing {
        std::atomic<bool> rewardEarned{false};
    };

    bool RequiresPrivacy() const;
    void OnLoaded(enmRewardedAdsType type, std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error);
    void Subscribe(const std::shared_ptr<ads::RewardedAd>& ad);
    void Restore(const std::shared_ptr<ads::RewardedAd>& ad);
    void OnOpened();
    void OnClosed(const std::shared_ptr<ads::RewardedAd>& ad, const std::shared_ptr<Showing>& showing);
    void OnFailed(const std::shared_ptr<ads::RewardedAd>& ad, const ads::AdError& error);

    std::unique_ptr<ads::MobileAds> sdk_;
    bool isInit_ = false;
    bool adsSdkInit_ = false;
    std::string adsRateLog_;
    std::optional<std::array<std::shared_ptr<ads::RewardedAd>, kRewardedAdsTypes>> rewarded_;
    bool rewardedLoading_ = false;
    double lastRewardTime_ = -std::numeric_limits<double>::infinity();
    Action resultCallback_;
    Action cancelCallback_;
    std::shared_ptr<Showing> showing_;
    bool videoShowing_ = false;
    engine::Event<> onFailAd_;
    bool registered_ = false;
};

}  // namespace services
