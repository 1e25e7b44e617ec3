#pragma once
#include "engine/core/event.h"
#include "platform/ads/ad_types.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace ads {

namespace detail {
class SdkCore;
}

/// A loaded rewarded ad. It can be shown once; a shown, failed or destroyed ad can no longer
/// be shown (`CanShowAd` false). Call it from the main thread. Its notifications and the
/// reward callback come on the SDK's own thread, in the order opened, reward, closed (or
/// failed alone); subscribe before `Show`.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    RewardedAd(std::weak_ptr<detail::SdkCore> core, std::string adUnitId, std::string responseId);

    const std::string& adUnitId() const { return adUnitId_; }
    const std::string& responseId() const { return responseId_; }
    bool CanShowAd() const { return state_.load() == State::Loaded; }
    bool destroyed() const { return state_.load() == State::Destroyed; }

    /// Opens the full-screen video; `onReward` comes when it has played to the end.
    void Show(std::function<void(const Reward&)> onReward);
    /// Releases the ad; it stays unshowable.
    void Destroy() { state_.store(State::Destroyed); }

    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<AdError> OnAdFullScreenContentFailed;

private:
    enum class State { Loaded, Showing, Used, Destroyed };
    void Fail(const std::shared_ptr<detail::SdkCore>& core, AdError error);
    void Finish();

    std::weak_ptr<detail::SdkCore> core_;
    std::string adUnitId_;
    std::string responseId_;
    std::atomic<State> state_{State::Loaded};
};

}  // namespace ads
