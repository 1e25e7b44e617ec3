/*
 * Builds a captioned icon button and puts a ToggleButton on its node, so that one picture can show
 * either state.
 */
#include "ui/switch.h"

#include "engine/scene/node.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/style.h"
#include "ui/toggle_button.h"

namespace ui {

Switch AddSwitch(engine::Node& parent, const std::string& name, const std::string& onArt, const std::string& offArt,
                 const std::string& textKey, bool captionBeside) {
    Switch out;
    out.button = &CaptionedIconButton(parent, name, onArt, textKey, style().sizes.iconButton, Sound::Silent,
                                      captionBeside);
    out.toggle = &out.button->node().AddComponent<ToggleButton>();
    out.toggle->ImagenOn = Arte(onArt);
    out.toggle->ImagenOff = Arte(offArt);
    // Written to the field directly, so this line does not refresh the picture; the button was
    // built with onArt, which matches true.
    out.toggle->_valor = true;
    return out;
}

}  // namespace ui
