#pragma once
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "ui/button_sound.h"

namespace engine {
class AudioSource;
}

namespace shell {

/// The one long-lived object through which the game plays its effects and the button beep
/// (on one effects source) and switches music and effects. Lives on "SoundManagerContainer".
/// It drives the mixer's "MusicVolume" and "FxVolume" (0 dB on, -80 dB off) and the ad
/// SDK's playback volume (0.5 with effects on, 0 off) from the player's settings once the
/// player data is loaded; until then the mixer keeps its own levels. Main thread only.
class SoundManager : public engine::Component, public ui::ButtonSound {
public:
    static constexpr float VOLUME_ON_DB = 0.0f;
    static constexpr float VOLUME_OFF_DB = -80.0f;
    static constexpr float AD_VOLUME_ON = 0.5f;
    static constexpr float AD_VOLUME_OFF = 0.0f;

    /// The registered manager, else one found on the open screens, else a new one on a new
    /// object "SoundManagerContainer" with its own effects source and the beep
    /// "Sounds/BotonBeep".
    static SoundManager& Instance();
    /// The registered manager or null.
    static SoundManager* Registered();

    /// Makes `clip` the effects source's clip and plays it from the start, cutting off what
    /// the source was playing.
    void PlaySingle(const engine::AudioClipPtr& clip);
    /// Plays the button beep once on top of whatever the effects source is playing.
    void PlayBoton();
    /// The button beep (null when the sound is missing).
    const engine::AudioClipPtr& sonidoBoton() const { return sonidoBoton_; }
    engine::AudioSource* efxSource() const;

    /// Loops `clip` on the manager's own music source (music group, so the music switch
    /// silences it) and stops the menu music; a clip already playing goes on undisturbed.
    void PlayMusic(const engine::AudioClipPtr& clip);
    /// Stops the music source (the menu music plays on its own node).
    void StopMusic();
    engine::AudioSource* musicSource() const { return musicSource_.get(); }

    /// The settings' `musica`; setting it changes the record (not saved) and "MusicVolume".
    bool GameMusic() const;
    void SetGameMusic(bool on);
    /// The settings' `sonido`; setting it changes the record (not saved), "FxVolume" and the
    /// ad SDK's playback volume.
    bool GameSound() const;
    void SetGameSound(bool on);

    /// Silences both groups while a rewarded video plays; the settings are untouched.
    void MuteStartAd();
    /// Puts the settings' levels back after a video.
    void UnMuteFinishAd() { SetSoundConfig(); }
    /// Applies `musica` and `sonido` to the mixer and the ad SDK's volume.
    void SetSoundConfig();

    void ExposeState(nlohmann::json& state) const override;

    // The UI kit's buttons play the beep through these (app installs the manager for them).
    bool EffectsOn() const override { return GameSound(); }
    void PlayButtonSound() override { PlayBoton(); }
    /// Length of the button beep in seconds (0 without one): buttons wait that long to act.
    float ButtonSoundLength() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool DataLoaded() const;

    engine::AudioClipPtr sonidoBoton_;
    engine::Ref<engine::AudioSource> efxSource_;
    engine::Ref<engine::AudioSource> musicSource_;
    bool configApplied_ = false;
    bool registered_ = false;
};

}  // namespace shell
