/*
 * Forwards to the engine's mixer and keeps the voice id it returns, so that a source replaces its
 * own sound instead of adding another.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/engine.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (voice_ > 0) engine().audio().SetVoiceVolume(voice_, volume_);
}

void AudioSource::Play() {
    if (!clip) return;
    voice_ = engine().audio().PlayVoice(voice_, clip, group, volume_, loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    engine().audio().PlayOneShot(oneShot, group, volume_ * volumeScale);
}

void AudioSource::Stop() {
    // Also runs from `OnDestroy`, where there may be no engine any more. The id is kept, so a
    // later `Play` uses the same voice.
    if (voice_ > 0)
        if (Engine* e = Engine::CurrentOrNull()) e->audio().StopVoice(voice_);
}

bool AudioSource::isPlaying() const { return voice_ > 0 && engine().audio().VoicePlaying(voice_); }

}  // namespace engine
