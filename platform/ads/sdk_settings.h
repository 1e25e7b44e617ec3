#pragma once
#include "platform/ads/ad_types.h"

#include <string>
#include <vector>

namespace engine {
class Settings;
}

namespace ads {

/// How the house ad network behaves, from the settings "ads.*" (see assets/settings.json).
/// Read afresh for every request, so a test or a `--config` file decides fill, latency and
/// failures. Times are seconds of real time; rates are 0 to 1.
struct SdkSettings {
    double initSeconds = 0.5;
    double loadSeconds = 1.0;
    double fillRate = 1.0;
    std::string noFillMessage = "No fill.";
    double showFailureRate = 0.0;
    std::string showErrorMessage = "The ad failed to show.";
    double videoSeconds = 5.0;
    std::string videoTitle;
    std::string videoArt;  ///< folder of packed images whose cards the video flips
    std::string cardBack;  ///< packed image of a card's back
    std::string closeArt;  ///< packed image of the close button
    std::string rewardType = "reward";
    double rewardAmount = 1;
    std::vector<AdapterStatus> adapters;

    static SdkSettings Read(const engine::Settings& settings);
};

}  // namespace ads
