/*
 * Keeps one registered menu-music object through a file-level pointer: Awake claims the slot or
 * hands over to the holder, Resume silences the game music before playing, and OnDestroy frees the
 * slot.
 */
#include "shell/musica_menu.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "shell/sound_manager.h"

#include <nlohmann/json.hpp>

namespace shell {
namespace {
MusicaMenu* registered = nullptr;
}

MusicaMenu* MusicaMenu::Registered() { return registered; }

void MusicaMenu::Awake() {
    if (registered && registered != this) {
        // The early return leaves registered_ false and the pointer untouched, so when this
        // duplicate is destroyed its OnDestroy keeps the holder registered.
        registered->Resume();
        node().Destroy();
        return;
    }
    registered = this;
    registered_ = true;
    engine().DontDestroyOnLoad(node());
    Resume();
}

void MusicaMenu::Resume() {
    // Only the registered one plays, so a later visit never starts the music over.
    if (auto* sound = SoundManager::Registered()) sound->StopMusic();
    if (auto* source = node().GetComponent<engine::AudioSource>(); source && source->clip && !source->isPlaying())
        source->Play();
}

void MusicaMenu::Stop() {
    if (auto* source = node().GetComponent<engine::AudioSource>()) source->Stop();
}

void MusicaMenu::OnDestroy() {
    if (registered_ && registered == this) registered = nullptr;
}

void MusicaMenu::ExposeState(nlohmann::json& state) const {
    const auto* source = node().GetComponent<engine::AudioSource>();
    state["playing"] = source && source->isPlaying();
}

}  // namespace shell
