/*
 * Carries out button presses with their beep and builds the text and icon buttons of the screens.
 * A press arrives in `OnClicked`, which either raises `onClick` at once or plays the beep and
 * raises it when the beep is over. `Relay` passes that event on to an event of the panel that owns
 * the button. The builders put the art and caption on a node first and add the `GameButton` last.
 */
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
    // Without this, a second press during the beep would schedule a second action and raise
    // `onClick` twice.
    if (waiting_) return;
    ButtonSound* beep = sound == Sound::Silent ? nullptr : CurrentButtonSound();
    if (sound == Sound::Delayed) {
        // With no beep installed, effects off or a length of 0, the delay is 0 and the press falls
        // through to the immediate `onClick` below, without sound. A length of 0.3 plays the beep
        // and acts 0.3 seconds later.
        const float delay = beep && beep->EffectsOn() ? beep->ButtonSoundLength() : 0;
        if (delay > 0) {
            beep->PlayButtonSound();
            waiting_ = true;
            Invoke(delay, [this] {
                // Cleared before raising, so that handlers see a button that is ready to be
                // pressed again.
                waiting_ = false;
                onClick.Raise();
            });
            return;
        }
    } else if (beep) {
        // `EffectsOn` is not asked here; whether anything is heard is left to the sound object.
        beep->PlayButtonSound();
    }
    onClick.Raise();
}

void GameButton::ExposeState(nlohmann::json& state) const {
    engine::Button::ExposeState(state);
    state["sound"] = sound == Sound::Now ? "Now" : sound == Sound::Delayed ? "Delayed" : "Silent";
    if (waiting_) state["waiting"] = true;
}

void Relay(engine::Button& button, const engine::Component& owner, engine::Event<>& event) {
    // `event` lives inside `owner`, so the captured reference dangles once the owner is gone. The
    // watch is checked before the reference is used, and holding it weakly does not keep the owner
    // alive.
    std::weak_ptr<void> alive = owner.liveness().Watch();
    button.onClick.Add([alive, &event] {
        if (!alive.expired()) event.Raise();
    });
}

GameButton& TextButton(engine::Node& parent, const std::string& name, const std::string& textKey, engine::Vec2 size,
                       Look look, Sound sound) {
    const Style& s = style();
    engine::Node& node = Box(parent, name, size);
    // The borders scale with the height: a button twice as tall as the style's `buttonHeight`
    // draws them twice as large.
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
    // `Picture` ignores touches by default; here the icon itself is the area to press, so it has
    // to take them.
    Picture(node, Arte(icon), {1, 1, 1, 1}, true).SetPreserveAspect(true);
    return node.AddComponent<GameButton>(sound);
}

GameButton& CaptionedIconButton(engine::Node& parent, const std::string& name, const std::string& icon,
                                const std::string& textKey, float diameter, Sound sound, bool captionBeside) {
    const Style& s = style();
    GameButton& button = IconButton(parent, name, icon, diameter, sound);
    const engine::Vec2 size{s.sizes.captionWidth, s.fonts.caption * 1.5f};
    engine::Node& texto = Pinned(button.node(), "Texto", captionBeside ? engine::Vec2{1, 0.5f} : engine::Vec2{0.5f, 0}, size);
    // Outside the icon's rectangle: under it, or to its right.
    texto.GetComponent<engine::RectTransform>()->SetPivot(captionBeside ? engine::Vec2{0, 0.5f} : engine::Vec2{0.5f, 1});
    texto.GetComponent<engine::RectTransform>()->SetAnchoredPosition(captionBeside ? engine::Vec2{s.spacing.gap, 0}
                                                                                   : engine::Vec2{0, -s.spacing.gap});
    LocalizedText(texto, "Caption", textKey, captionBeside ? s.fonts.body : s.fonts.caption, s.colors.inkSoft,
                  captionBeside ? engine::TextAlign::Left : engine::TextAlign::Center)
        .SetBold(true);
    return button;
}

}  // namespace ui
