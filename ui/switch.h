#pragma once
#include <string>

namespace engine {
class Node;
}

namespace ui {

class GameButton;
class ToggleButton;

/// An on/off switch: a round `GameButton` whose picture a `ToggleButton` on the same node
/// keeps as `onArt` or `offArt`, with its localised caption "Texto/Caption" under it (or
/// beside it). A tap only raises the button's `onClick`, silently: the screen flips the value
/// and decides whether the change plays the beep. Starts on.
struct Switch {
    GameButton* button = nullptr;
    ToggleButton* toggle = nullptr;
};
Switch AddSwitch(engine::Node& parent, const std::string& name, const std::string& onArt, const std::string& offArt,
                 const std::string& textKey, bool captionBeside = false);

}  // namespace ui
