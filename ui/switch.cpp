#include "ui/switch.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/build.h"
#include "ui/game_button.h"
#include "ui/style.h"
#include "ui/toggle_button.h"

namespace ui {

Switch AddSwitch(engine::Node& parent, const std::string& name, const std::string& onArt, const std::string& offArt,
                 const std::string& textKey) {
    const Style& s = style();
    const float d = s.sizes.iconButton;
    // The whole line takes the tap: icon on the left, caption beside it.
    engine::Node& node = Row(parent, name, s.sizes.mainButton, Flow().Align(engine::LayoutAlign::Start));
    Rounded(node, s.colors.rule, 32, true);
    engine::Node& icon = Box(node, "Icono", {d, d});
    Picture(icon, Arte(onArt)).SetPreserveAspect(true);
    engine::Node& texto = Box(node, "Texto", {s.sizes.mainButton.x - d - 2 * s.spacing.gap, d});
    LocalizedTextOn(texto, textKey, s.fonts.body, s.colors.ink, engine::TextAlign::Left).SetBold(true);

    Switch out;
    out.toggle = &node.AddComponent<ToggleButton>();
    out.toggle->Imagen = icon.GetComponent<engine::Image>();
    out.toggle->ImagenOn = Arte(onArt);
    out.toggle->ImagenOff = Arte(offArt);
    out.toggle->_valor = true;
    out.button = &node.AddComponent<GameButton>(Sound::Silent);
    return out;
}

}  // namespace ui
