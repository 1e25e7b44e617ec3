#include "engine/audio/sdl_mixer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kChannels = 32;
}

std::unique_ptr<SdlMixer> SdlMixer::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // The device's own format spares a conversion; 2048 frames (46 ms) keep the mixing thread
    // mostly asleep while a button's beep still starts at once.
    if (Mix_OpenAudioDevice(44100, MIX_DEFAULT_FORMAT, 2, 2048, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
        if (error) *error = std::string("cannot open the audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixer> mixer(new SdlMixer());  // NOLINT: private constructor
    mixer->open_ = true;
    // SDL_mixer does not say which device it opened; it is the one that is playing.
    for (SDL_AudioDeviceID id = 1; id < 32 && !mixer->device_; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) mixer->device_ = id;
    Mix_AllocateChannels(kChannels);
    mixer->channels_.resize(kChannels);
    for (int i = 0; i < kChannels; ++i) Mix_Volume(i, 0);
    return mixer;
}

SdlMixer::~SdlMixer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    channels_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipPtr SdlMixer::LoadClip(const std::string& resourceName) {
    if (auto it = loaded_.find(resourceName); it != loaded_.end())
        if (auto clip = it->second.lock()) return clip;
    auto& res = Engine::Current().resources();
    std::optional<std::filesystem::path> file;
    for (const char* ext : {"", ".wav", ".ogg"})
        if ((file = res.Find(resourceName + ext, false)) && std::filesystem::is_regular_file(*file)) break;
    if (!file || !std::filesystem::is_regular_file(*file)) {
        Log::Error("missing sound '" + resourceName + "'");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file->c_str());
    if (!chunk) {
        Log::Error("cannot decode sound '" + file->string() + "': " + Mix_GetError());
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    const float length = frequency > 0 && bytesPerFrame > 0
                             ? static_cast<float>(chunk->alen) / static_cast<float>(frequency * bytesPerFrame)
                             : 0.0f;
    std::shared_ptr<void> samples(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    auto clip = std::make_shared<AudioClip>(resourceName, length, std::move(samples));
    loaded_[resourceName] = clip;
    return clip;
}

int SdlMixer::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (channels_[static_cast<std::size_t>(i)].voice == voice && Mix_Playing(i)) return i;
    return -1;
}

void SdlMixer::ApplyVolume(int channel) {
    const Channel& c = channels_[static_cast<std::size_t>(channel)];
    const float v = std::clamp(GroupGain(c.group) * c.volume, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

int SdlMixer::Start(const AudioClipPtr& clip, MixerGroup group, float volume, bool loop, int voice) {
    if (!clip || !clip->data()) return -1;
    int channel = -1;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (!Mix_Playing(i)) {
            channel = i;
            break;
        }
    if (channel < 0) {
        Log::Warning("all " + std::to_string(channels_.size()) + " sound channels are busy; '" + clip->name() + "' is not played");
        return -1;
    }
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    c = {voice, group, volume, clip};
    ApplyVolume(channel);  // before it sounds, so a muted group never clicks
    if (!running_ && device_) {
        SDL_PauseAudioDevice(device_, 0);
        running_ = true;
    }
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip->data().get()), loop ? -1 : 0) < 0) {
        Log::Warning("cannot play '" + clip->name() + "': " + Mix_GetError());
        return -1;
    }
    return channel;
}

int SdlMixer::PlayVoice(int voice, const AudioClipPtr& clip, MixerGroup group, float volume, bool loop) {
    const int id = AudioMixer::PlayVoice(voice, clip, group, volume, loop);  // records it
    if (const int old = ChannelOf(id); old >= 0) Mix_HaltChannel(old);
    Start(clip, group, volume, loop, id);
    return id;
}

void SdlMixer::PlayOneShot(const AudioClipPtr& clip, MixerGroup group, float volume) {
    AudioMixer::PlayOneShot(clip, group, volume);
    Start(clip, group, volume, false, 0);
}

void SdlMixer::StopVoice(int voice) {
    AudioMixer::StopVoice(voice);
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

bool SdlMixer::VoicePlaying(int voice) const { return ChannelOf(voice) >= 0; }

void SdlMixer::SetVoiceVolume(int voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) {
        channels_[static_cast<std::size_t>(ch)].volume = volume;
        ApplyVolume(ch);
    }
}

int SdlMixer::VoiceChannelVolume(int voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 ? Mix_Volume(ch, -1) : -1;
}

int SdlMixer::ChannelsPlaying() const { return Mix_Playing(-1); }

void SdlMixer::EndFrame() {
    if (!running_ || !device_ || Mix_Playing(-1) > 0) return;
    SDL_PauseAudioDevice(device_, 1);
    running_ = false;
}

void SdlMixer::GainsChanged() {
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (channels_[static_cast<std::size_t>(i)].clip) ApplyVolume(i);
}

}  // namespace engine
