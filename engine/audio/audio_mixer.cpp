/*
 * Implements a mixer without sound output: volumes live in a table of decibel values, and playback
 * is simulated by noting requests and start times. `PlayVoice` stores when a voice began and how
 * long its clip lasts, and `VoicePlaying` compares that with the engine's real time, so no
 * per-frame work is needed. One-shots are recorded but get no voice.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

#include <cmath>

namespace engine {

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        Log::Error("audio mixer has no exposed parameter '" + name + "'");
        return false;
    }
    it->second = decibels;
    // Lets a backend bring sounds that are already playing to the new gain; the base version does
    // nothing.
    GainsChanged();
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float* decibels) const {
    auto it = params_.find(name);
    if (it == params_.end()) return false;
    *decibels = it->second;
    return true;
}

float AudioMixer::GroupGain(MixerGroup group) const {
    const float db = params_.at(group == MixerGroup::Music ? "MusicVolume" : "FxVolume");
    if (db <= -80.0f) return 0.0f;
    // -20 dB gives 10^-1 = 0.1, and 0 dB gives 1.
    return std::pow(10.0f, db / 20.0f);
}

AudioClipPtr AudioMixer::LoadClip(const std::string& resourceName) {
    auto& res = Engine::Current().resources();
    // The bare name is tried first, so a name that already has its extension works.
    for (const char* ext : {"", ".wav", ".flac", ".ogg"}) {
        if (auto path = res.Find(resourceName + ext, false)) {
            // The null backend knows no samples; a WAV header still gives the length.
            float length = 0;
            // The header is counted as 44 bytes: a file of 88,244 bytes with a byte rate of 88,200
            // lasts one second. The size test also keeps the read at offset 28 in range.
            if (auto bytes = ReadWholeFile(*path); bytes && bytes->size() > 44 && bytes->compare(0, 4, "RIFF") == 0) {
                const auto u32 = [&](std::size_t at) {
                    return static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[at])) |
                           static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[at + 1])) << 8 |
                           static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[at + 2])) << 16 |
                           static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[at + 3])) << 24;
                };
                const std::uint32_t byteRate = u32(28);
                if (byteRate > 0) length = static_cast<float>(bytes->size() - 44) / static_cast<float>(byteRate);
            }
            return std::make_shared<AudioClip>(resourceName, length);
        }
    }
    Log::Error("missing sound '" + resourceName + "'");
    return nullptr;
}

AudioClipPtr AudioMixer::LoadMusic(const std::string& resourceName) {
    // The qualified call stays in this class even when a backend overrides `LoadClip`.
    auto clip = AudioMixer::LoadClip(resourceName);
    if (!clip) return nullptr;
    return std::make_shared<AudioClip>(clip->name(), clip->length(), nullptr, true);
}

namespace {
double Now() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->time().realTime : 0;
}
}  // namespace

int AudioMixer::PlayVoice(int voice, const AudioClipPtr& clip, MixerGroup group, float, bool loop) {
    if (!clip) return voice;
    played_.push_back({clip->name(), group, false, loop});
    // A voice of 0 gets a new id; a positive one keeps its id and has its entry overwritten, which
    // restarts its clock.
    const int id = voice > 0 ? voice : nextVoice_++;
    voices_[id] = {Now(), clip->length(), loop};
    return id;
}

void AudioMixer::PlayOneShot(const AudioClipPtr& clip, MixerGroup group, float) {
    if (clip) played_.push_back({clip->name(), group, true, false});
}

void AudioMixer::StopVoice(int voice) { voices_.erase(voice); }

bool AudioMixer::VoicePlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.loop || Now() < it->second.start + static_cast<double>(it->second.length);
}

}  // namespace engine
