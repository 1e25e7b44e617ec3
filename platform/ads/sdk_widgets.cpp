/*
 * Builds overlay widgets by adding components to nodes that all come from `Block`, which fixes
 * name and size and leaves placement to the parent's layout group. Rows and columns add such a
 * group of their own, so blocks can be nested.
 */
#include "platform/ads/sdk_widgets.h"

#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_build.h"

namespace ads::detail {

engine::Node& Block(engine::Node& parent, const std::string& name, engine::Vec2 size) {
    return engine::ui::Element(parent, name, {0.5f, 1}, {0, 0}, size);
}

engine::Node& Column(engine::Node& parent, const std::string& name, engine::Vec2 size, float spacing) {
    engine::Node& node = Block(parent, name, size);
    node.AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Vertical, spacing);
    return node;
}

engine::Node& Row(engine::Node& parent, const std::string& name, engine::Vec2 size, float spacing) {
    engine::Node& node = Block(parent, name, size);
    node.AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Horizontal, spacing);
    return node;
}

engine::Label& TextBlock(engine::Node& parent, const std::string& name, engine::Vec2 size, const std::string& text,
                         float fontSize, engine::Color color) {
    auto& label = Block(parent, name, size).AddComponent<engine::Label>(text, fontSize);
    label.SetColor(color);
    // Text too long for the block is shrunk, so callers can pass configured strings of unknown
    // length.
    label.SetShrinkToFit(true);
    return label;
}

engine::Button& ButtonBlock(engine::Node& parent, const std::string& name, engine::Vec2 size,
                            const engine::TexturePtr& sprite, const std::string& caption, std::function<void()> onClick) {
    engine::Node& node = Block(parent, name, size);
    // Without a sprite the image is a box in the accent colour; with one, the default colour is
    // used.
    auto& image = node.AddComponent<engine::Image>(sprite, sprite ? engine::Color{} : SdkLook::kAccent);
    image.SetPreserveAspect(true);
    // A sprite with an empty caption gets no "Text" child, so code looking for that child must
    // allow for its absence.
    if (!sprite || !caption.empty()) {
        // The font size follows the height: a button 80 high starts at 36.
        auto& label = engine::ui::Stretch(node, "Text").AddComponent<engine::Label>(caption, size.y * 0.45f);
        label.SetColor(SdkLook::kInk);
        label.SetBold(true);
        label.SetShrinkToFit(true);
    }
    auto& button = node.AddComponent<engine::Button>();
    if (onClick) button.onClick.Add(std::move(onClick));
    return button;
}

// An empty name gives null without asking the loader.
engine::TexturePtr Art(const std::string& name) { return name.empty() ? nullptr : engine::LoadTexture(name); }

}  // namespace ads::detail
