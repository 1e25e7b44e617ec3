/*
 * Builds a row holding a spinning rounded box and a localised caption, sized and coloured from the
 * style table.
 */
#include "ui/waiting.h"

#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/label.h"
#include "ui/build.h"
#include "ui/style.h"

namespace ui {

engine::Node& Waiting(engine::Node& parent, const std::string& name, float width, const std::string& textKey) {
    const Style& s = style();
    const float mark = s.sizes.badge * 1.2f;
    engine::Node& row = Row(parent, name, {width, s.sizes.mainButton.y}, Flow().Gap(s.spacing.wideGap));
    engine::Node& rueda = Box(row, "Rueda", {mark, mark});
    Rounded(rueda, s.colors.inkSoft, mark * 0.25f);
    auto& giro = rueda.AddComponent<engine::Animator>();
    giro.SetRealTime(true);  // menus wait while the game is paused
    // One full turn takes 1.2 seconds; 0 and -360 degrees look the same, so the repeat shows no
    // jump.
    giro.AddClip(engine::AnimationClip("Girar", 1.2f, true).Rotation("", {{0, 0}, {1.2f, -360}}));
    // The caption gets the width left over: with the default style and a width of 600, 600 - 76.8
    // - 28 = 495.2.
    LocalizedTextOn(Box(row, "Texto", {width - mark - s.spacing.wideGap, mark}), textKey, s.fonts.body, s.colors.inkSoft);
    return row;
}

}  // namespace ui
