#pragma once
#include "engine/ui/button.h"

#include <string>

namespace ui {

/// What a button does with the button beep when it is pressed:
/// - `Now`: plays it and acts at once;
/// - `Delayed`: the button-sound delay of the navigation buttons: with effects on it plays
///   the beep and acts after the beep's length (scaled time), with effects off it acts at
///   once and plays nothing; presses while an action waits are ignored;
/// - `Silent`: acts at once without it (the action plays its own sound, or none is wanted).
enum class Sound { Now, Delayed, Silent };

/// A button that plays the button sound itself: `onClick` is raised when the press is
/// carried out, after the beep as `sound` says.
class GameButton : public engine::Button {
public:
    GameButton() = default;
    explicit GameButton(Sound buttonSound) : sound(buttonSound) {}
    GameButton(const GameButton& other) : engine::Button(other), sound(other.sound) {}

    Sound sound = Sound::Now;
    /// An action is waiting for the beep to end.
    bool waiting() const { return waiting_; }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<GameButton>(*this); }
    void ExposeState(nlohmann::json& state) const override;

protected:
    void OnClicked() override;

private:
    bool waiting_ = false;
};

/// Raises `event`, a member of `owner` (the panel the button belongs to), at each click of
/// `button`, while `owner` lives: how a panel turns its buttons into its own events.
void Relay(engine::Button& button, const engine::Component& owner, engine::Event<>& event);

/// Button art: green for the main action of a panel, orange for the others.
enum class Look { Main, Other };

/// A button with the green or orange art of `size` and a localised caption in its child
/// "Texto".
GameButton& TextButton(engine::Node& parent, const std::string& name, const std::string& textKey,
                       engine::Vec2 size, Look look = Look::Main, Sound sound = Sound::Now);
/// A round icon button (`style().art.pause`, ...) of `diameter`.
GameButton& IconButton(engine::Node& parent, const std::string& name, const std::string& icon, float diameter,
                       Sound sound = Sound::Now);
/// A round icon button with a localised caption "Texto/Caption" under it, or beside it on
/// the right (outside its size, so a layout places the icon alone).
GameButton& CaptionedIconButton(engine::Node& parent, const std::string& name, const std::string& icon,
                                const std::string& textKey, float diameter, Sound sound = Sound::Now,
                                bool captionBeside = false);

}  // namespace ui
