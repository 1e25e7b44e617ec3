/*
 * Builds a fresh settings snapshot from the engine's "ads.*" values. Each helper returns the
 * fallback when its key is absent, and the numeric helpers for times and rates also force values
 * into range.
 */
#include "platform/ads/sdk_settings.h"

#include "engine/core/log.h"
#include "engine/core/settings.h"

#include <algorithm>

namespace ads {
namespace {

// A negative time becomes 0; the fallback is returned as it stands.
double Seconds(const engine::Settings& s, const std::string& name, double fallback) {
    return s.Has(name) ? std::max(0.0, s.GetDouble(name)) : fallback;
}
double Rate(const engine::Settings& s, const std::string& name, double fallback) {
    return s.Has(name) ? std::clamp(s.GetDouble(name), 0.0, 1.0) : fallback;
}
std::string Text(const engine::Settings& s, const std::string& name, const std::string& fallback) {
    return s.Has(name) ? s.GetString(name) : fallback;
}

// No "ads" object or no "adapters" array yields one ready house adapter, whereas an empty array
// yields no adapters at all.
std::vector<AdapterStatus> Adapters(const engine::Settings& s) {
    const auto& all = s.values();
    const auto ads = all.find("ads");
    if (ads == all.end() || !ads->is_object()) return {{"HouseAds", AdapterState::Ready, "Ready."}};
    const auto list = ads->find("adapters");
    if (list == ads->end() || !list->is_array()) return {{"HouseAds", AdapterState::Ready, "Ready."}};
    std::vector<AdapterStatus> adapters;
    for (const auto& entry : *list) {
        // A bad entry costs only itself; the rest of the list is still read.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            engine::Log::Warning("ad SDK: an entry of the setting 'ads.adapters' has no name; it is left out");
            continue;
        }
        // An entry with only a name counts as not ready and is described as "Timeout."
        const bool ready = entry.value("ready", false);
        adapters.push_back({entry["name"].get<std::string>(), ready ? AdapterState::Ready : AdapterState::NotReady,
                            entry.value("description", std::string(ready ? "Ready." : "Timeout."))});
    }
    return adapters;
}

}  // namespace

SdkSettings SdkSettings::Read(const engine::Settings& s) {
    // `out` starts with the defaults of the struct, and each field is then passed as its own
    // fallback, so defaults live in one place.
    SdkSettings out;
    out.initSeconds = Seconds(s, "ads.init_seconds", out.initSeconds);
    out.loadSeconds = Seconds(s, "ads.load_seconds", out.loadSeconds);
    out.fillRate = Rate(s, "ads.fill_rate", out.fillRate);
    out.noFillMessage = Text(s, "ads.no_fill_message", out.noFillMessage);
    out.showFailureRate = Rate(s, "ads.show_failure_rate", out.showFailureRate);
    out.showErrorMessage = Text(s, "ads.show_error_message", out.showErrorMessage);
    // The video lasts at least half a second: a setting of -3 becomes 0 in `Seconds`, then 0.5
    // here.
    out.videoSeconds = std::max(0.5, Seconds(s, "ads.video.seconds", out.videoSeconds));
    out.videoTitle = Text(s, "ads.video.title", out.videoTitle);
    out.videoArt = Text(s, "ads.video.art", out.videoArt);
    out.cardBack = Text(s, "ads.video.card_back", out.cardBack);
    out.closeArt = Text(s, "ads.video.close", out.closeArt);
    out.rewardType = Text(s, "ads.reward.type", out.rewardType);
    out.rewardAmount = s.Has("ads.reward.amount") ? s.GetDouble("ads.reward.amount") : out.rewardAmount;
    out.adapters = Adapters(s);
    return out;
}

}  // namespace ads
