#pragma once
#include <functional>

namespace engine {
class Component;
}

namespace shell {

/// The button-sound delay of the menus: with sound effects on, the button beep plays and
/// `action` follows after the beep's length in scaled time; with them off `action` runs at
/// once, silently. The delayed call belongs to `owner` and dies with it.
void ConDemoraBoton(engine::Component& owner, std::function<void()> action);

/// The beep, then `action` after its length, whatever the sound setting (close buttons that
/// always wait for the sound).
void TrasSonidoBoton(engine::Component& owner, std::function<void()> action);

}  // namespace shell
