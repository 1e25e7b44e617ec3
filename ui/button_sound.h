#pragma once
#include <functional>

namespace ui {

/// What the kit's buttons need of the game's sound: whether effects are on, the button beep,
/// and its length. The sound manager implements it; the game's composition root installs it
/// with `SetButtonSound`. Without one installed buttons are silent and act at once.
class ButtonSound {
public:
    virtual ~ButtonSound() = default;
    virtual bool EffectsOn() const = 0;
    virtual void PlayButtonSound() = 0;
    /// Seconds (0 without a beep).
    virtual float ButtonSoundLength() const = 0;
};

/// Installs the function that returns the game's button sound (called at each press).
void SetButtonSound(std::function<ButtonSound*()> provider);
/// The installed button sound, or null.
ButtonSound* CurrentButtonSound();

}  // namespace ui
