#pragma once
#include "engine/audio/audio_mixer.h"

#include <SDL_audio.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The mixer on SDL_mixer: each voice and each one-shot plays on a channel of its own, at
/// the volume of its source times the gain of its group. Clips are decoded whole (WAV, OGG)
/// and shared by name while in use. The window backend installs it and tears it down before
/// SDL quits.
class SdlMixer : public AudioMixer {
public:
    /// Opens the audio device; null with `error` set when there is none.
    static std::unique_ptr<SdlMixer> Open(std::string* error);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    AudioClipPtr LoadClip(const std::string& resourceName) override;
    int PlayVoice(int voice, const AudioClipPtr& clip, MixerGroup group, float volume, bool loop) override;
    void PlayOneShot(const AudioClipPtr& clip, MixerGroup group, float volume) override;
    void StopVoice(int voice) override;
    bool VoicePlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;

    /// SDL_mixer's volume (0..128) of the channel `voice` plays on, or -1 when it is silent.
    int VoiceChannelVolume(int voice) const;
    /// Channels sounding now, one-shots included.
    int ChannelsPlaying() const;
    /// Pauses the device once nothing sounds: SDL then stops calling the mixer for silence.
    void EndFrame() override;
    /// The device is running the mixer (false while paused for silence).
    bool deviceRunning() const { return running_; }

protected:
    void GainsChanged() override;

private:
    SdlMixer() = default;
    struct Channel {
        int voice = 0;  // 0 for a one-shot
        MixerGroup group = MixerGroup::Fx;
        float volume = 1;
        AudioClipPtr clip;  // keeps the samples alive while the channel may play them
    };
    int Start(const AudioClipPtr& clip, MixerGroup group, float volume, bool loop, int voice);
    int ChannelOf(int voice) const;
    void ApplyVolume(int channel);

    std::vector<Channel> channels_;
    std::map<std::string, std::weak_ptr<AudioClip>> loaded_;
    bool open_ = false;
    SDL_AudioDeviceID device_ = 0;  // 0 when it could not be told which device SDL_mixer opened
    bool running_ = true;
};

}  // namespace engine
