/*
 * Turns the player's two sound settings into mixer levels and plays effects and game music on two
 * separate sources. Instance finds or creates the manager, and Awake registers it, sets up the
 * sources and offers it to the UI buttons. Start and Update apply the stored levels once the
 * player data is ready; after that the setters change the record and the mixer together. PlayMusic
 * stops the menu music and MusicaMenu stops this music in turn, so the two take turns.
 */
#include "shell/sound_manager.h"

#include "data/global_data_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "shell/musica_menu.h"
#include "platform/ads/ad_settings.h"

#include <nlohmann/json.hpp>

namespace shell {
namespace {
SoundManager* registered = nullptr;
constexpr const char* kButtonBeep = "Sounds/BotonBeep";

float Level(bool on) { return on ? SoundManager::VOLUME_ON_DB : SoundManager::VOLUME_OFF_DB; }
}  // namespace

SoundManager* SoundManager::Registered() { return registered; }

SoundManager& SoundManager::Instance() {
    if (registered) return *registered;
    auto& eng = engine::Engine::Current();
    // Finds a manager that exists but has not registered itself yet, so that no second one is
    // created beside it.
    if (auto* found = eng.FindComponent<SoundManager>()) return *found;
    auto& node = eng.persistentRoot().CreateChild("SoundManagerContainer");
    // Added before the manager so that Awake finds this source on the node instead of making
    // another.
    node.AddComponent<engine::AudioSource>();
    return node.AddComponent<SoundManager>();
}

void SoundManager::Awake() {
    // A duplicate leaves before it touches the pointer, the button sound or the sources, so the
    // registered manager carries on unchanged.
    if (registered && registered != this) {
        node().Destroy();
        return;
    }
    registered = this;
    registered_ = true;
    // The UI kit's buttons beep through the manager (also on screens built without the app).
    ui::SetButtonSound([]() -> ui::ButtonSound* { return &SoundManager::Instance(); });
    engine().DontDestroyOnLoad(node());
    auto* source = node().GetComponent<engine::AudioSource>();
    if (!source) source = &node().AddComponent<engine::AudioSource>();
    source->group = engine::MixerGroup::Fx;
    efxSource_ = source;
    // The effects source is the node's first; the music gets a node of its own below it.
    engine::Node& music = node().CreateChild("MusicSource");
    auto& musicSource = music.AddComponent<engine::AudioSource>();
    musicSource.group = engine::MixerGroup::Music;
    musicSource.loop = true;
    musicSource_ = &musicSource;
    if (!sonidoBoton_) sonidoBoton_ = engine().audio().LoadClip(kButtonBeep);
}

void SoundManager::OnDestroy() {
    if (registered_ && registered == this) registered = nullptr;
}

void SoundManager::Start() {
    if (DataLoaded()) SetSoundConfig();
}

// Checks on each update until SetSoundConfig sets configApplied_; from then on only the flag is
// tested.
void SoundManager::Update() {
    // The player data may still be loading when the manager starts.
    if (!configApplied_ && DataLoaded()) SetSoundConfig();
}

bool SoundManager::DataLoaded() const {
    // No registered data manager counts as not loaded, which keeps Update trying.
    const auto* data = data::GlobalDataManager::Registered();
    return data && data->DatosInicializados();
}

engine::AudioSource* SoundManager::efxSource() const { return efxSource_.get(); }

void SoundManager::PlaySingle(const engine::AudioClipPtr& clip) {
    auto* source = efxSource();
    if (!source || !clip) return;
    source->clip = clip;
    source->Play();
}

void SoundManager::PlayMusic(const engine::AudioClipPtr& clip) {
    // Comes before the checks below, so the menu music stops even when clip is null or is already
    // playing here.
    if (auto* menu = MusicaMenu::Registered()) menu->Stop();
    auto* source = musicSource();
    if (!source || !clip) return;
    // Both conditions are needed: the same clip after StopMusic must start again, and a different
    // clip must replace the one playing.
    if (source->clip == clip && source->isPlaying()) return;
    source->clip = clip;
    source->Play();
}

void SoundManager::StopMusic() {
    if (auto* source = musicSource()) source->Stop();
}

void SoundManager::PlayBoton() {
    if (auto* source = efxSource()) source->PlayOneShot(sonidoBoton_);
}

float SoundManager::ButtonSoundLength() const { return sonidoBoton_ ? sonidoBoton_->length() : 0.0f; }

bool SoundManager::GameMusic() const { return data::GlobalDataManager::Instance().GameMusic(); }

void SoundManager::SetGameMusic(bool on) {
    data::GlobalDataManager::Instance().SetGameMusic(on);
    engine().audio().SetFloat("MusicVolume", Level(on));
}

bool SoundManager::GameSound() const { return data::GlobalDataManager::Instance().GameSound(); }

void SoundManager::SetGameSound(bool on) {
    data::GlobalDataManager::Instance().SetGameSound(on);
    engine().audio().SetFloat("FxVolume", Level(on));
    ads::AdSettings::SetPlaybackVolume(on ? AD_VOLUME_ON : AD_VOLUME_OFF);
}

// Writes only to the mixer, so SetSoundConfig can restore from the record: music on and effects
// off come back as 0 dB and -80 dB. A setter called in between would put its own group's level
// back early.
void SoundManager::MuteStartAd() {
    engine().audio().SetFloat("MusicVolume", VOLUME_OFF_DB);
    engine().audio().SetFloat("FxVolume", VOLUME_OFF_DB);
}

void SoundManager::SetSoundConfig() {
    const auto& data = data::GlobalDataManager::Instance();
    engine().audio().SetFloat("MusicVolume", Level(data.GameMusic()));
    engine().audio().SetFloat("FxVolume", Level(data.GameSound()));
    ads::AdSettings::SetPlaybackVolume(data.GameSound() ? AD_VOLUME_ON : AD_VOLUME_OFF);
    // Set whoever the caller is, so the splash screen's direct call also ends the checks in
    // Update.
    configApplied_ = true;
}

void SoundManager::ExposeState(nlohmann::json& state) const {
    float music = 0, fx = 0;
    engine().audio().GetFloat("MusicVolume", &music);
    engine().audio().GetFloat("FxVolume", &fx);
    state["MusicVolume"] = music;
    state["FxVolume"] = fx;
    state["adPlaybackVolume"] = ads::AdSettings::PlaybackVolume();
    state["sonidoBoton"] = sonidoBoton_ ? sonidoBoton_->name() : "";
    const auto* music_ = musicSource();
    state["musica"] = music_ && music_->clip ? music_->clip->name() : "";
    state["musicaSonando"] = music_ && music_->isPlaying();
}

}  // namespace shell
