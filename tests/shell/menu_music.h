#pragma once
// The menu's music node as the menu screen builds it, on a 30 s stand-in tune "Music/menu".
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "shell/musica_menu.h"

#include <memory>

namespace menu_test {

inline void AddMenuMusic(engine::Node& root) {
    engine::Node& n = root.CreateChild("MusicaMenu");
    auto& source = n.AddComponent<engine::AudioSource>();
    source.clip = std::make_shared<engine::AudioClip>("Music/menu", 30.0f);
    source.loop = true;
    source.group = engine::MixerGroup::Music;
    n.AddComponent<shell::MusicaMenu>();
}

}  // namespace menu_test
