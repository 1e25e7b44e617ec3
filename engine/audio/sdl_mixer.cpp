#include "engine/audio/sdl_mixer.h"

#include "engine/audio/buffered_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

namespace engine {
namespace {
constexpr int kChannels = 32;

// The music's decoder is named by the file's extension, so a damaged file is refused instead
// of being tried as every other kind SDL_mixer knows (MIDI would load a sound font).
Mix_MusicType MusicTypeOf(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".ogg") return MUS_OGG;
    if (ext == ".wav") return MUS_WAV;
    if (ext == ".flac") return MUS_FLAC;
    return MUS_NONE;
}

// A streamed clip's data: the music and the file it reads (the music owns and closes it).
struct StreamedMusic {
    Mix_Music* music = nullptr;
    SDL_RWops* file = nullptr;
    Mix_MusicType type = MUS_NONE;
    StreamedMusic(Mix_Music* m, SDL_RWops* f, Mix_MusicType t) : music(m), file(f), type(t) {}
    ~StreamedMusic() { Mix_FreeMusic(music); }
    StreamedMusic(const StreamedMusic&) = delete;
    StreamedMusic& operator=(const StreamedMusic&) = delete;
};

StreamedMusic& StreamOf(const AudioClip& clip) { return *static_cast<StreamedMusic*>(clip.data().get()); }
Mix_Music* MusicOf(const AudioClip& clip) { return StreamOf(clip).music; }

// Keeps the mixing thread out while the music's file is moved.
class AudioLock {
public:
    explicit AudioLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~AudioLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};
}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC);
    // A device that wants another format gets it: SDL_mixer then converts each effect once as
    // it loads, instead of SDL converting every mix.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannelsOut, kBufferFrames, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE) !=
        0) {
        if (error) *error = std::string("cannot open the audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixer> mixer(new SdlMixer());  // NOLINT: private constructor
    mixer->open_ = true;
    Mix_QuerySpec(&mixer->frequency_, &mixer->format_, &mixer->channelsOut_);
    mixer->channels_.resize(kChannels);
    mixer->DeviceOpened();
    return mixer;
}

void SdlMixer::DeviceOpened() {
    deviceOpen_ = true;
    running_ = true;
    silentSince_ = -1;
    // SDL_mixer does not say which device it opened; it is the one that is playing.
    device_ = 0;
    for (SDL_AudioDeviceID id = 1; id < 64 && !device_; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) device_ = id;
    Mix_AllocateChannels(kChannels);
    for (int i = 0; i < kChannels; ++i) Mix_Volume(i, 0);
}

bool SdlMixer::OpenDevice() {
    if (deviceOpen_) return true;
    // The format it had: the effects were converted to it as they loaded.
    if (Mix_OpenAudioDevice(frequency_, format_, channelsOut_, kBufferFrames, nullptr, 0) != 0) {
        Log::Warning(std::string("cannot open the audio device again: ") + Mix_GetError());
        return false;
    }
    DeviceOpened();
    if (music_.clip) {  // a music kept through the silence takes up where it stood
        Mix_VolumeMusic(Level(music_));
        StreamedMusic& stream = StreamOf(*music_.clip);
        const AudioLock lock(device_);  // so that no mix plays its start before it is put back
        if (Mix_PlayMusic(stream.music, musicLoop_ ? -1 : 0) != 0) {
            music_ = {};
        } else {
            if (stream.type == MUS_WAV && musicHeldByte_ > 0) {
                // SDL_mixer seeks a WAV to the whole second before; a WAV's samples are read
                // straight from its file, so putting the file back where it stood is exact.
                SDL_RWseek(stream.file, musicHeldByte_, RW_SEEK_SET);
            } else if (musicHeldAt_ > 0) {
                Mix_SetMusicPosition(musicHeldAt_);
            }
            if (Level(music_) == 0)
                Mix_PauseMusic();
            else
                Mix_ResumeMusic();
        }
    }
    return true;
}

void SdlMixer::CloseDevice() {
    if (!deviceOpen_) return;
    musicHeldAt_ = 0;
    musicHeldByte_ = 0;
    if (music_.clip && Mix_PlayingMusic()) {
        const AudioLock lock(device_);
        musicHeldAt_ = std::max(0.0, Mix_GetMusicPosition(MusicOf(*music_.clip)));
        musicHeldByte_ = SDL_RWtell(StreamOf(*music_.clip).file);
    }
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (Channel& c : channels_) c = {};
    Mix_CloseAudio();
    deviceOpen_ = false;
    running_ = false;
    device_ = 0;
}

SdlMixer::~SdlMixer() {
    if (!open_) return;
    if (deviceOpen_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    music_ = {};
    channels_.clear();
    if (deviceOpen_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::filesystem::path> SdlMixer::FindSound(const std::string& resourceName) const {
    auto& res = Engine::Current().resources();
    for (const char* ext : {"", ".wav", ".flac", ".ogg"})
        if (auto file = res.Find(resourceName + ext, false); file && std::filesystem::is_regular_file(*file)) return file;
    Log::Error("missing sound '" + resourceName + "'");
    return std::nullopt;
}

AudioClipPtr SdlMixer::Loaded(const std::string& resourceName, bool streamed) const {
    auto it = loaded_.find((streamed ? "music:" : "") + resourceName);
    if (it == loaded_.end()) return nullptr;
    return it->second.lock();
}

AudioClipPtr SdlMixer::LoadClip(const std::string& resourceName) {
    if (auto clip = Loaded(resourceName, false)) return clip;
    const auto file = FindSound(resourceName);
    if (!file) return nullptr;
    OpenDevice();  // an effect is converted to the device's format as it loads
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

AudioClipPtr SdlMixer::LoadMusic(const std::string& resourceName) {
    if (auto clip = Loaded(resourceName, true)) return clip;
    const auto file = FindSound(resourceName);
    if (!file) return nullptr;
    // SDL_mixer keeps the file open and decodes a mix's worth at a time, for the device's format.
    OpenDevice();
    SDL_RWops* in = OpenBufferedFile(*file, kMusicReadBytes);
    Mix_Music* music = in ? Mix_LoadMUSType_RW(in, MusicTypeOf(*file), 1) : nullptr;
    if (!music) {
        Log::Error("cannot decode music '" + file->string() + "': " + Mix_GetError());
        return nullptr;
    }
    const double length = Mix_MusicDuration(music);
    if (!(length > 0)) {  // nothing to play: looping it would spin the mixing thread
        Log::Error("cannot decode music '" + file->string() + "': it holds no sound");
        Mix_FreeMusic(music);
        return nullptr;
    }
    std::shared_ptr<void> stream = std::make_shared<StreamedMusic>(music, in, MusicTypeOf(*file));
    auto clip = std::make_shared<AudioClip>(resourceName, static_cast<float>(length), std::move(stream), true);
    loaded_["music:" + resourceName] = clip;
    return clip;
}

int SdlMixer::ChannelOf(int voice) const {
    if (voice <= 0 || !deviceOpen_) return -1;
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (channels_[static_cast<std::size_t>(i)].voice == voice && Mix_Playing(i)) return i;
    return -1;
}

int SdlMixer::Level(const Channel& c) const {
    const float v = std::clamp(GroupGain(c.group) * c.volume, 0.0f, 1.0f);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

void SdlMixer::ApplyVolume(int channel) {
    if (deviceOpen_) Mix_Volume(channel, Level(channels_[static_cast<std::size_t>(channel)]));
}

void SdlMixer::ApplyMusicVolume() {
    if (!music_.clip) return;
    const int level = Level(music_);
    if (!deviceOpen_) {
        if (level > 0) RunDevice();  // opening puts the kept music back where it stood
        return;
    }
    Mix_VolumeMusic(level);
    // Silent music is not decoded: it waits where it is and goes on once it can be heard.
    if (level == 0 && !Mix_PausedMusic()) {
        Mix_PauseMusic();
    } else if (level > 0 && Mix_PausedMusic()) {
        RunDevice();
        Mix_ResumeMusic();
    }
}

void SdlMixer::RunDevice() {
    if (!OpenDevice()) return;
    silentSince_ = -1;
    if (running_ || !device_) return;
    SDL_PauseAudioDevice(device_, 0);
    running_ = true;
}

int SdlMixer::Start(const AudioClipPtr& clip, MixerGroup group, float volume, bool loop, int voice) {
    if (!clip || !clip->data()) return -1;
    if (clip->streamed()) {
        StartMusic(clip, group, volume, loop, voice);
        return -1;
    }
    if (!OpenDevice()) return -1;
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
    RunDevice();
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip->data().get()), loop ? -1 : 0) < 0) {
        Log::Warning("cannot play '" + clip->name() + "': " + Mix_GetError());
        return -1;
    }
    return channel;
}

void SdlMixer::StartMusic(const AudioClipPtr& clip, MixerGroup group, float volume, bool loop, int voice) {
    // One music at a time: a new one replaces the one playing.
    music_ = {voice, group, volume, clip};
    musicLoop_ = loop;
    musicHeldAt_ = 0;
    musicHeldByte_ = 0;
    const int level = Level(music_);
    if (!deviceOpen_ && level == 0) return;  // kept silent until it can be heard
    if (!OpenDevice()) {
        music_ = {};
        return;
    }
    Mix_VolumeMusic(level);
    if (level > 0) RunDevice();
    if (Mix_PlayMusic(MusicOf(*clip), loop ? -1 : 0) != 0) {
        Log::Warning("cannot play '" + clip->name() + "': " + Mix_GetError());
        music_ = {};
        return;
    }
    // A music that was silenced stays paused in SDL_mixer until told otherwise.
    if (level == 0)
        Mix_PauseMusic();
    else
        Mix_ResumeMusic();
}

void SdlMixer::StopMusic() {
    if (deviceOpen_) Mix_HaltMusic();
    music_ = {};
}

int SdlMixer::PlayVoice(int voice, const AudioClipPtr& clip, MixerGroup group, float volume, bool loop) {
    const int id = AudioMixer::PlayVoice(voice, clip, group, volume, loop);  // records it
    if (const int old = ChannelOf(id); old >= 0) Mix_HaltChannel(old);
    if (IsMusicVoice(id) && !(clip && clip->streamed())) StopMusic();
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
    if (IsMusicVoice(voice)) StopMusic();
}

bool SdlMixer::VoicePlaying(int voice) const { return ChannelOf(voice) >= 0 || IsMusicVoice(voice); }

void SdlMixer::SetVoiceVolume(int voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) {
        channels_[static_cast<std::size_t>(ch)].volume = volume;
        ApplyVolume(ch);
    }
    if (IsMusicVoice(voice)) {
        music_.volume = volume;
        ApplyMusicVolume();
    }
}

int SdlMixer::VoiceChannelVolume(int voice) const {
    if (IsMusicVoice(voice)) return deviceOpen_ ? Mix_VolumeMusic(-1) : Level(music_);
    const int ch = ChannelOf(voice);
    return ch >= 0 ? Mix_Volume(ch, -1) : -1;
}

int SdlMixer::ChannelsPlaying() const { return deviceOpen_ ? Mix_Playing(-1) : 0; }

bool SdlMixer::MusicPlaying() const { return music_.clip && (!deviceOpen_ || Mix_PlayingMusic()); }

bool SdlMixer::MusicPaused() const { return MusicPlaying() && (!deviceOpen_ || Mix_PausedMusic()); }

double SdlMixer::MusicPosition() const {
    if (!MusicPlaying()) return 0;
    if (!deviceOpen_) return musicHeldAt_;
    return std::max(0.0, Mix_GetMusicPosition(MusicOf(*music_.clip)));
}

bool SdlMixer::MusicAudible() const { return deviceOpen_ && music_.clip && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlMixer::EndFrame() {
    if (!deviceOpen_) return;
    if (music_.clip && !Mix_PlayingMusic()) music_ = {};  // played through: the stream may go
    if (MusicAudible()) return;                             // the music keeps the device going
    Engine* engine = Engine::CurrentOrNull();
    if (Mix_Playing(-1) > 0) {
        // Effects end without telling the loop: come back to pause the device once they have.
        silentSince_ = -1;
        if (engine) engine->WakeWithin(0.25);
        return;
    }
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (running_) {
        if (device_) SDL_PauseAudioDevice(device_, 1);
        running_ = false;
    }
    if (silentSince_ < 0) silentSince_ = now;
    if (now - silentSince_ >= closeAfter_) {
        CloseDevice();
        return;
    }
    if (engine) engine->WakeWithin(closeAfter_ - (now - silentSince_));
}

void SdlMixer::GainsChanged() {
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
        if (channels_[static_cast<std::size_t>(i)].clip) ApplyVolume(i);
    ApplyMusicVolume();
}

}  // namespace engine
