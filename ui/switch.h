#pragma once
#include <string>

namespace engine {
class Node;
}

namespace ui {

class GameButton;
class ToggleButton;

/// An on/off switch: a `GameButton` whose picture a `ToggleButton` on the same node keeps as
/// `onArt` or `offArt`, with a localised caption in "Texto" beside it. A tap only raises the
/// button's `onClick` (silently: the screen decides whether the change plays the beep); the
/// screen flips the value. Starts on.
struct Switch {
    GameButton* button = nullptr;
    ToggleButton* toggle = nullptr;
};
Switch AddSwitch(engine::Node& parent, const std::string& name, const std::string& onArt, const std::string& offArt,
                 const std::string& textKey);

}  // namespace ui
