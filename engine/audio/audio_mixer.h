#pragma once
#include "engine/audio/audio_clip.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

enum class MixerGroup { Music, Fx };

/// The mixer: two groups whose volumes are exposed in dB as "MusicVolume" and "FxVolume"
/// (linear gain 10^(dB/20); -80 dB and below is silent), and the playback the audio sources
/// ask for. The base class is the null backend: it plays nothing, records what was asked,
/// and counts a voice as playing for its clip's length of real time (for ever when looping),
/// for tests. The window backend installs SdlMixer.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    /// Sets an exposed parameter; false when the name is unknown.
    bool SetFloat(const std::string& name, float decibels);
    bool GetFloat(const std::string& name, float* decibels) const;
    float GroupGain(MixerGroup group) const;

    /// Loads "Sounds/BotonBeep" (extension optional) from the packed resources; null and
    /// logged when missing.
    virtual AudioClipPtr LoadClip(const std::string& resourceName);
    /// Loads "Music/game" the same way as a streamed clip: it plays from its file, one music
    /// at a time (a second one replaces the first).
    virtual AudioClipPtr LoadMusic(const std::string& resourceName);

    /// A record of one playback request, kept by the null backend.
    struct Played {
        std::string clip;
        MixerGroup group;
        bool oneShot;
        bool loop;
    };
    const std::vector<Played>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    // Called by AudioSource. A voice is one source's current clip; PlayVoice replaces it.
    virtual int PlayVoice(int voice, const AudioClipPtr& clip, MixerGroup group, float volume, bool loop);
    virtual void PlayOneShot(const AudioClipPtr& clip, MixerGroup group, float volume);
    virtual void StopVoice(int voice);
    virtual bool VoicePlaying(int voice) const;
    virtual void SetVoiceVolume(int, float) {}
    /// Once a frame, after the updates (the SDL mixer pauses its device while nothing sounds).
    virtual void EndFrame() {}

protected:
    virtual void GainsChanged() {}
    std::map<std::string, float> params_{{"MusicVolume", 0.0f}, {"FxVolume", 0.0f}};
    std::vector<Played> played_;
    int nextVoice_ = 1;

private:
    struct Voice {
        double start = 0;
        float length = 0;
        bool loop = false;
    };
    std::map<int, Voice> voices_;
};

}  // namespace engine
