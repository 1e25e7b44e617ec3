/*
 * Plays an ad network locally: loads are answered from the settings after a delay, with a random
 * draw between an ad and no fill. The core carries the set-up and the per-unit counters; this
 * class shares ownership of it, and the ads it hands out hold it weakly. Delays go through After
 * and completions through Deliver. Initialize must have been called before a load can succeed, but
 * it need not have completed.
 */
#include "platform/ads/mobile_ads.h"

#include "engine/core/engine.h"
#include "platform/ads/ad_inspector.h"
#include "platform/ads/sdk_core.h"

#include <nlohmann/json.hpp>

namespace ads {

MobileAds::MobileAds(engine::Engine& engine) : core_(std::make_shared<detail::SdkCore>(engine)) { core_->AttachClock(); }

MobileAds::~MobileAds() = default;

void MobileAds::SetiOSAppPauseOnBackground(bool pause) { core_->pauseOnBackground = pause; }

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    core_->request = configuration;
    core_->Note("request configuration: max rating " + configuration.maxAdContentRating.value_or("unset") +
                ", child-directed " +
                (configuration.tagForChildDirectedTreatment ? (*configuration.tagForChildDirectedTreatment ? "true" : "false")
                                                            : "unset"));
}

RequestConfiguration MobileAds::requestConfiguration() const { return core_->request; }

bool MobileAds::initialized() const { return core_->initialized; }

void MobileAds::Initialize(InitCallback done) {
    auto* core = core_.get();
    const auto complete = [core, done] {
        core->initializing = false;
        core->initialized = true;
        // The completion gets its own copy of the status, so it does not read the core from the
        // thread it is delivered on.
        const InitializationStatus status = core->status;
        core->Deliver([done, status] {
            if (done) done(status);
        });
    };
    // A repeated call skips the settings and the delay, and reports the adapter list stored by the
    // first.
    if (core->initialized) {
        complete();
        return;
    }
    const SdkSettings settings = core->settings();
    core->status.adapters = settings.adapters;
    // Set before the delay starts, because LoadRewarded accepts requests while this flag is up.
    core->initializing = true;
    core->Note("initializing " + std::to_string(settings.adapters.size()) + " adapter(s)");
    core->After(settings.initSeconds, complete);
}

void MobileAds::LoadRewarded(const std::string& adUnitId, LoadCallback done) {
    auto* core = core_.get();
    const SdkSettings settings = core->settings();
    auto& unit = core->Unit(adUnitId);
    // Counted before any check, so refused requests also show in the unit's total.
    ++unit.requests;
    unit.last = "loading";
    std::optional<AdError> error;
    // The order matters: the random draw is made only for a valid request, so a refused one does
    // not use up a random number.
    if (adUnitId.empty())
        error = AdError{AdError::InvalidRequest, "Invalid request: the ad unit id is empty."};
    else if (!core->initialized && !core->initializing)
        error = AdError{AdError::InvalidRequest, "Invalid request: the SDK is not initialized."};
    else if (!core->Chance(settings.fillRate))
        error = AdError{AdError::NoFill, settings.noFillMessage};
    std::weak_ptr<detail::SdkCore> weak = core_;
    // The outcome is already fixed here; success and failure alike, even an invalid request, are
    // reported only after the load delay.
    core->After(settings.loadSeconds, [core, weak, adUnitId, error, done] {
        auto& u = core->Unit(adUnitId);
        std::shared_ptr<RewardedAd> ad;
        if (error) {
            ++u.failed;
            u.last = "failed: " + error->message;
            core->Note("rewarded load for '" + adUnitId + "' failed: " + error->message, true);
        } else {
            ++u.filled;
            u.last = "loaded";
            // The response id numbers the unit's filled loads, so the third ad for unit "a" is
            // "a#3".
            ad = std::make_shared<RewardedAd>(weak, adUnitId, adUnitId + "#" + std::to_string(u.filled));
            core->Note("rewarded ad loaded for '" + adUnitId + "'");
        }
        core->Deliver([done, ad, error] {
            if (done) done(ad, error);
        });
    });
}

void MobileAds::OpenAdInspector(std::function<void(std::optional<AdError>)> closed) {
    auto* core = core_.get();
    std::weak_ptr<detail::SdkCore> weak = core_;
    // The callback reports no error, and it is dropped if the core has gone by the time the
    // inspector closes.
    OpenInspector(core->engine(), core_, [weak, closed] {
        if (auto c = weak.lock())
            c->Deliver([closed] {
                if (closed) closed(std::nullopt);
            });
    });
}

void MobileAds::RunOnMainLoop(std::function<void()> action) { core_->engine().mainLoop().Post(std::move(action)); }

nlohmann::json MobileAds::State() const { return core_->State(); }

}  // namespace ads
