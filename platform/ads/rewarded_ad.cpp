/*
 * Carries one ad through a single show. Show claims the ad by moving it from Loaded to Showing,
 * then either schedules a simulated failure or opens the video with two callbacks that report back
 * here. The core is held weakly and locked when needed, so an ad may outlive the SDK; from then on
 * nothing is counted or delivered.
 */
#include "platform/ads/rewarded_ad.h"

#include "platform/ads/rewarded_video.h"
#include "platform/ads/sdk_core.h"

namespace ads {

RewardedAd::RewardedAd(std::weak_ptr<detail::SdkCore> core, std::string adUnitId, std::string responseId)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)), responseId_(std::move(responseId)) {}

void RewardedAd::Finish() {
    State expected = State::Showing;
    // The exchange succeeds only from Showing, so an ad destroyed during its show stays Destroyed
    // instead of becoming Used.
    state_.compare_exchange_strong(expected, State::Used);
}

void RewardedAd::Fail(const std::shared_ptr<detail::SdkCore>& core, AdError error) {
    Finish();
    auto& unit = core->Unit(adUnitId_);
    ++unit.showFailures;
    unit.last = "show failed";
    core->Note("rewarded ad for '" + adUnitId_ + "' failed to show: " + error.message, true);
    // The closure keeps the ad alive until its event is raised. This needs an ad owned by a
    // shared_ptr, as LoadRewarded creates it.
    core->Deliver([self = shared_from_this(), error] { self->OnAdFullScreenContentFailed.Raise(error); });
}

void RewardedAd::Show(std::function<void(const Reward&)> onReward) {
    auto core = core_.lock();
    // Without the core there is nothing to deliver through, so the call ends with no event at all.
    if (!core) return;
    if (!CanShowAd()) {
        Fail(core, {destroyed() ? AdError::NotReady : AdError::AdReuse,
                    destroyed() ? "The ad was destroyed." : "The ad has already been shown."});
        return;
    }
    // Claimed before the failure draw, so even a show that is about to fail uses up the ad.
    state_.store(State::Showing);
    const SdkSettings settings = core->settings();
    ++core->Unit(adUnitId_).shown;
    if (core->Chance(settings.showFailureRate)) {
        // A real network fails a moment after the request, before anything is on screen.
        std::weak_ptr<detail::SdkCore> weak = core;
        // Holding self keeps the ad alive through the delay even if the caller lets go of it.
        core->After(0.2, [weak, self = shared_from_this(), message = settings.showErrorMessage] {
            if (auto c = weak.lock()) self->Fail(c, {AdError::Internal, message});
        });
        return;
    }

    std::weak_ptr<detail::SdkCore> weak = core;
    auto self = shared_from_this();
    // Fixed when the show starts, so a later settings change does not alter the reward of a
    // running video.
    const Reward reward{settings.rewardType, settings.rewardAmount};
    VideoCallbacks callbacks;
    callbacks.completed = [weak, self, reward, onReward] {
        auto c = weak.lock();
        if (!c) return;
        auto& unit = c->Unit(self->adUnitId_);
        ++unit.rewarded;
        unit.last = "rewarded";
        c->Note("rewarded ad for '" + self->adUnitId_ + "' granted its reward");
        c->Deliver([reward, onReward] {
            if (onReward) onReward(reward);
        });
    };
    callbacks.closed = [weak, self] {
        // Done before the core is locked, so the ad counts as used even when the SDK has gone.
        self->Finish();
        auto c = weak.lock();
        if (!c) return;
        c->Note("rewarded ad for '" + self->adUnitId_ + "' closed");
        c->Deliver([self] { self->OnAdFullScreenContentClosed.Raise(); });
    };
    OpenRewardedVideo(core->engine(), settings, core->NextSeed(), std::move(callbacks));
    auto& unit = core->Unit(adUnitId_);
    unit.last = "showing";
    core->Note("rewarded ad for '" + adUnitId_ + "' opened");
    core->Deliver([self] { self->OnAdFullScreenContentOpened.Raise(); });
}

}  // namespace ads
