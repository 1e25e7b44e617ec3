#pragma once

namespace ads {

/// Run-time settings of the rewarded-video SDK. The playback volume (0 to 1) of its videos
/// starts at the setting "ads.playback_volume"; the game changes it with its effects switch.
/// Main thread only.
class AdSettings {
public:
    static float PlaybackVolume();
    /// Clamped to 0..1.
    static void SetPlaybackVolume(float volume);
};

}  // namespace ads
