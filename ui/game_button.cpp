#include "ui/game_button.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/build.h"
#include "ui/button_sound.h"
#include "ui/style.h"

#include <nlohmann/json.hpp>

namespace ui {

void GameButton::OnClicked() {
    if (waiting_) return;
    ButtonSound* beep = sound == Sound::Silent ? nullptr : CurrentButtonSound();
    if (sound == Sound::Delayed) {
        const float delay = beep && beep->EffectsOn() ? beep->ButtonSoundLength() : 0;
        if (delay > 0) {
            beep->PlayButtonSound();
            waiting_ = true;
            Invoke(delay, [this] {
                waiting_ = false;
                onClick.Raise();
            });
            return;
        }
    } else if (beep) {
        beep->PlayButtonSound();
    }
    onClick.Raise();
}

void GameButton::ExposeState(nlohmann::json& state) const {
    engine::Button::ExposeState(state);
    state["sound"] = sound == Sound::Now ? "Now" : sound == Sound::Delayed ? "Delayed" : "Silent";
    if (waiting_) state["waiting"] = true;
}

GameButton& TextButton(engine::Node& parent, const std::string& name, const std::string& textKey, engine::Vec2 size,
                       Look look, Sound sound) {
    const Style& s = style();
    engine::Node& node = Box(parent, name, size);
    Sliced(node, look == Look::Main ? s.art.button : s.art.buttonAlt, s.metrics.buttonBorder,
           size.y / s.metrics.buttonHeight);
    // The art's face sits above its shadow: lift the caption onto it.
    engine::Label& label = LocalizedText(node, "Texto", textKey, size.y * s.fonts.buttonRatio, s.colors.white,
                                         engine::TextAlign::Center, {28, size.y * 0.16f, 28, 4});
    label.SetBold(true);
    label.SetOutline(2, s.colors.shadow);
    return node.AddComponent<GameButton>(sound);
}

GameButton& IconButton(engine::Node& parent, const std::string& name, const std::string& icon, float diameter,
                       Sound sound) {
    engine::Node& node = Box(parent, name, {diameter, diameter});
    Picture(node, Arte(icon), {1, 1, 1, 1}, true).SetPreserveAspect(true);
    return node.AddComponent<GameButton>(sound);
}

GameButton& CaptionedIconButton(engine::Node& parent, const std::string& name, const std::string& icon,
                                const std::string& textKey, float diameter, Sound sound) {
    const Style& s = style();
    GameButton& button = IconButton(parent, name, icon, diameter, sound);
    engine::Node& texto = Pinned(button.node(), "Texto", {0.5f, 0}, {260, s.fonts.caption * 1.5f});
    // Under the icon, outside its rectangle (a layout sizes the icon, not its caption).
    texto.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
    LocalizedText(texto, "Caption", textKey, s.fonts.caption, s.colors.inkSoft).SetBold(true);
    return button;
}

}  // namespace ui
