/*
 * Keeps the ad volume in the running engine's settings and holds no copy, so an engine must be
 * current for both calls.
 */
#include "platform/ads/ad_settings.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <algorithm>

namespace ads {
namespace {
constexpr const char* kPlaybackVolume = "ads.playback_volume";
}

float AdSettings::PlaybackVolume() {
    auto& settings = engine::Engine::Current().settings();
    if (!settings.Has(kPlaybackVolume)) return 1.0f;
    return static_cast<float>(settings.GetDouble(kPlaybackVolume));
}

void AdSettings::SetPlaybackVolume(float volume) {
    // Only writes are clamped: 1.4 is stored as 1.0, while a read returns the setting as it
    // stands.
    const double clamped = std::clamp(static_cast<double>(volume), 0.0, 1.0);
    if (!engine::Engine::Current().settings().Set(kPlaybackVolume, clamped))
        engine::Log::Error(std::string("ad SDK: the setting '") + kPlaybackVolume + "' is missing from settings.json");
}

}  // namespace ads
