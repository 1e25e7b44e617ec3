#pragma once
#include "platform/ads/ad_types.h"
#include "platform/ads/rewarded_ad.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace ads {

namespace detail {
class SdkCore;
}

/// The rewarded-video SDK of the game's own house ad network. Calls come from the main thread;
/// every completion and notification comes on the SDK's own thread (hand it to the main loop
/// with `RunOnMainLoop`). Latency, fill, failures and the video come from the settings
/// "ads.*"; its object among the long-lived ones is "MobileAds", whose `dump` state lists the
/// set-up, the adapters and each ad unit's loads and shows.
class MobileAds {
public:
    using InitCallback = std::function<void(const InitializationStatus&)>;
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

    explicit MobileAds(engine::Engine& engine);
    ~MobileAds();
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    /// Pause the app while an ad is shown and the app is in the background (acts on iOS only).
    void SetiOSAppPauseOnBackground(bool pause);
    /// Applies to every later request.
    void SetRequestConfiguration(const RequestConfiguration& configuration);
    RequestConfiguration requestConfiguration() const;

    /// Starts the adapters ("ads.adapters"); `done` lists each with its state after
    /// "ads.init_seconds". A second call completes again at once with the same list.
    void Initialize(InitCallback done);
    bool initialized() const;

    /// Loads a rewarded ad for `adUnitId` after "ads.load_seconds"; with probability
    /// "ads.fill_rate" the answer is an ad, else the error "ads.no_fill_message". An empty
    /// id or a request before `Initialize` fails with an invalid-request error.
    void LoadRewarded(const std::string& adUnitId, LoadCallback done);

    /// Opens the inspector overlay ("AdInspector"); `closed` comes when the player closes it.
    void OpenAdInspector(std::function<void(std::optional<AdError>)> closed);

    /// Runs `action` on the game's main loop at its next frame (from any thread).
    void RunOnMainLoop(std::function<void()> action);

    nlohmann::json State() const;

private:
    std::shared_ptr<detail::SdkCore> core_;
};

}  // namespace ads
