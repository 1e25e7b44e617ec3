#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {

/// Plays clips through the engine's mixer in one group. `Play` starts `clip` from the
/// beginning, cutting off what this source was playing; `PlayOneShot` plays on top.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    MixerGroup group = MixerGroup::Fx;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);
    void Play();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;

protected:
    void OnDestroy() override { Stop(); }

private:
    float volume_ = 1;
    int voice_ = 0;
};

}  // namespace engine
