#pragma once
#include "engine/audio/audio_mixer.h"

#include <SDL_audio.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The mixer on SDL_mixer: each voice and each one-shot of an effect plays on a channel of its
/// own, at the volume of its source times the gain of its group. Effects are decoded whole
/// (WAV, OGG); music streams from its file, one at a time, and pauses while its group is
/// silent. Clips are shared by name while in use. The window backend installs it and tears it
/// down before SDL quits.
class SdlMixer : public AudioMixer {
public:
    /// The device format asked for: the game's sound files' own (44.1 kHz, 16-bit, mono), so
    /// nothing is converted as it plays. 4096 frames (93 ms) per mix: the mixing thread wakes
    /// about 11 times a second, and a card's sound still follows the tap within a tenth of a
    /// second.
    static constexpr int kFrequency = 44100;
    static constexpr int kChannelsOut = 1;
    static constexpr int kBufferFrames = 4096;
    /// A streamed music reads its file this much at a time: one read every 8 mixes of a 16-bit
    /// mono WAV, instead of a seek and two reads on every mix.
    static constexpr std::size_t kMusicReadBytes = 64 * 1024;

    /// Opens the audio device; null with `error` set when there is none.
    static std::unique_ptr<SdlMixer> Open(std::string* error);
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    AudioClipPtr LoadClip(const std::string& resourceName) override;
    AudioClipPtr LoadMusic(const std::string& resourceName) override;
    int PlayVoice(int voice, const AudioClipPtr& clip, MixerGroup group, float volume, bool loop) override;
    void PlayOneShot(const AudioClipPtr& clip, MixerGroup group, float volume) override;
    void StopVoice(int voice) override;
    bool VoicePlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;

    /// SDL_mixer's volume (0..128) of the channel or the music `voice` plays on, or -1 when it
    /// is silent.
    int VoiceChannelVolume(int voice) const;
    /// Effect channels sounding now, one-shots included (the music is not on a channel).
    int ChannelsPlaying() const;
    /// A music is playing (also while paused for silence).
    bool MusicPlaying() const;
    /// The music is paused because its group or its source is silent.
    bool MusicPaused() const;
    /// Seconds into the music playing (0 without one).
    double MusicPosition() const;
    /// Pauses the device once nothing sounds (SDL then stops calling the mixer for silence),
    /// and closes it after `kCloseAfterSeconds` of silence: a paused SDL device still wakes its
    /// thread to write silence. The next sound opens it again in the same format.
    void EndFrame() override;
    static constexpr double kCloseAfterSeconds = 2;
    void SetCloseAfter(double seconds) { closeAfter_ = seconds; }
    /// The device is running the mixer (false while paused or closed for silence).
    bool deviceRunning() const { return running_; }
    /// The device is open (running or paused).
    bool deviceOpen() const { return deviceOpen_; }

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
    bool OpenDevice();
    void DeviceOpened();
    void CloseDevice();
    std::optional<std::filesystem::path> FindSound(const std::string& resourceName) const;
    AudioClipPtr Loaded(const std::string& resourceName, bool streamed) const;
    int Start(const AudioClipPtr& clip, MixerGroup group, float volume, bool loop, int voice);
    void StartMusic(const AudioClipPtr& clip, MixerGroup group, float volume, bool loop, int voice);
    void StopMusic();
    void RunDevice();
    int ChannelOf(int voice) const;
    bool IsMusicVoice(int voice) const { return voice > 0 && music_.voice == voice && MusicPlaying(); }
    bool MusicAudible() const;
    int Level(const Channel& c) const;
    void ApplyVolume(int channel);
    void ApplyMusicVolume();

    std::vector<Channel> channels_;
    Channel music_;  // the music playing (clip null when none)
    bool musicLoop_ = false;
    double musicHeldAt_ = 0;  // where a silent music stands while the device is closed
    Sint64 musicHeldByte_ = 0;  // and where its file stood
    std::map<std::string, std::weak_ptr<AudioClip>> loaded_;
    bool open_ = false;        // SDL_mixer is set up (its audio subsystem and decoders)
    bool deviceOpen_ = false;  // SDL_mixer holds the device; no channel may be asked while it does not
    int frequency_ = kFrequency, channelsOut_ = kChannelsOut;
    Uint16 format_ = AUDIO_S16SYS;
    SDL_AudioDeviceID device_ = 0;  // 0 when it could not be told which device SDL_mixer opened
    bool running_ = true;
    double silentSince_ = -1;  // steady seconds when the device was paused
    double closeAfter_ = kCloseAfterSeconds;
};

}  // namespace engine
