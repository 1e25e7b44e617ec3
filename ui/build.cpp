/*
 * Assembles the nodes and components that screens are made of: boxes, rows, columns, grids, page
 * strips, labels and pictures. Functions that take a parent and a name create a child, mostly
 * through `Box` or `Fill`, while the `...On`, `Make...` and picture functions add components to a
 * node that already exists. Rows and columns share `Stack`, and the label functions all end in
 * `TextOn`, so a change in either reaches every one of them. Sizes and gaps not given by the
 * caller come from the current style.
 */
#include "ui/build.h"

#include "engine/render/shapes.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_build.h"
#include "platform/i18n/localization.h"
#include "ui/style.h"

namespace ui {
namespace {

// Reuses the layout group already on the node, so calling `MakeRow` on a column turns it into a
// row instead of adding a second, competing layout. Every setting is overwritten, including those
// left at their defaults in `flow`.
engine::LayoutGroup& Stack(Node& node, engine::LayoutAxis axis, const Flow& flow) {
    auto& layout = node.GetComponent<engine::LayoutGroup>() ? *node.GetComponent<engine::LayoutGroup>()
                                                            : node.AddComponent<engine::LayoutGroup>();
    layout.axis = axis;
    // Any negative gap, not just -1, selects the style's gap, so children cannot be made to
    // overlap this way; 0 really means no gap.
    layout.spacing = flow.gap < 0 ? style().spacing.gap : flow.gap;
    layout.padding = flow.padding;
    layout.align = flow.align;
    layout.fitContent = flow.fit;
    layout.stretchAcross = flow.stretch;
    layout.expand = flow.expand;
    layout.keepHiddenPlaces = flow.keepHidden;
    // Comes after all the fields are set, so that children already on the node are laid out with
    // the new values.
    layout.Rebuild();
    return layout;
}

}  // namespace

Node& Box(Node& parent, std::string name, Vec2 size) {
    Node& node = parent.CreateChild(std::move(name));
    node.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, size);
    return node;
}

Node& Fill(Node& parent, std::string name, const Insets& margins) { return engine::ui::Stretch(parent, std::move(name), margins); }

// `Element` takes the offset before the size, the reverse of this function. Both are `Vec2`, so
// the compiler would not notice a swap.
Node& Pinned(Node& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 offset) {
    return engine::ui::Element(parent, std::move(name), anchor, offset, size);
}

// Returns the canvas, not the safe area: callers have to go to its "SafeArea" child to add content
// there.
Node& ScreenCanvas(Node& root, std::string name) {
    Node& canvas = engine::ui::AddCanvas(root, std::move(name));
    Fill(canvas, "SafeArea").AddComponent<engine::SafeArea>();
    return canvas;
}

engine::LayoutGroup& MakeColumn(Node& node, const Flow& flow) { return Stack(node, engine::LayoutAxis::Vertical, flow); }
engine::LayoutGroup& MakeRow(Node& node, const Flow& flow) { return Stack(node, engine::LayoutAxis::Horizontal, flow); }

Node& Column(Node& parent, std::string name, Vec2 size, const Flow& flow) {
    Node& node = Box(parent, std::move(name), size);
    MakeColumn(node, flow);
    return node;
}

Node& Row(Node& parent, std::string name, Vec2 size, const Flow& flow) {
    Node& node = Box(parent, std::move(name), size);
    MakeRow(node, flow);
    return node;
}

Node& Grid(Node& parent, std::string name, Vec2 size, Vec2 cell, int columns, float gap, bool fit) {
    Node& node = Box(parent, std::move(name), size);
    // The gap follows the same rule as in `Stack`: negative means the style's gap, 0 means none.
    auto& layout = node.AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Grid, gap < 0 ? style().spacing.gap : gap);
    layout.cellSize = cell;
    layout.columns = columns;
    layout.fitContent = fit;
    return node;
}

Pages PageStrip(Node& parent, std::string name, Vec2 size, bool vertical) {
    Node& view = Box(parent, std::move(name), size);
    // Pages lie next to each other, so all but the current one fall outside the view's rectangle,
    // and the mask keeps them from being drawn over the rest of the screen.
    view.AddComponent<engine::RectMask>();
    Pages out;
    out.view = &view.AddComponent<engine::PageView>();
    // Both flags change together, so that the strip moves along one axis only.
    if (vertical) {
        out.view->vertical = true;
        out.view->horizontal = false;
    }
    out.content = &Fill(view, "Contenido");
    out.view->SetContent(out.content);
    return out;
}

engine::Label& TextOn(Node& node, std::string text, float fontSize, engine::Color color, engine::TextAlign align) {
    auto& label = node.AddComponent<engine::Label>(std::move(text), fontSize);
    label.SetColor(color);
    label.SetAlign(align);
    label.SetShrinkToFit(true);
    return label;
}

engine::Label& LocalizedTextOn(Node& node, const std::string& key, float fontSize, engine::Color color,
                               engine::TextAlign align) {
    // The text is looked up here so that the label is right from the start; the `LocalizedLabel`
    // added next keeps the key for later language changes.
    engine::Label& label = TextOn(node, i18n::Localization::Instance().Text(key), fontSize, color, align);
    node.AddComponent<i18n::LocalizedLabel>(key);
    return label;
}

engine::Label& Text(Node& parent, std::string name, std::string text, float fontSize, engine::Color color,
                    engine::TextAlign align, const Insets& margins) {
    // The label goes on a new stretched child, so `parent` can carry a picture or other components
    // of its own.
    return TextOn(Fill(parent, std::move(name), margins), std::move(text), fontSize, color, align);
}

engine::Label& LocalizedText(Node& parent, std::string name, const std::string& key, float fontSize,
                             engine::Color color, engine::TextAlign align, const Insets& margins) {
    return LocalizedTextOn(Fill(parent, std::move(name), margins), key, fontSize, color, align);
}

engine::TexturePtr Arte(const std::string& name) {
    engine::TexturePtr texture = engine::LoadTexture(name);
    return texture ? texture : engine::RoundedRectTexture(96, 32);
}

engine::Image& Picture(Node& node, const engine::TexturePtr& sprite, engine::Color tint, bool touchable) {
    auto& image = node.AddComponent<engine::Image>(sprite, tint);
    image.SetRaycastTarget(touchable);
    return image;
}

engine::Image& Rounded(Node& node, engine::Color color, float radius, bool touchable) {
    const int r = static_cast<int>(radius);
    // The texture is three radii wide, so slicing off a border of one radius on each side leaves a
    // plain middle to stretch. A radius of 32 gives a 96-pixel texture with 32-pixel corners,
    // which keep their shape at any box size.
    auto& image = Picture(node, engine::RoundedRectTexture(3 * r, r), color, touchable);
    image.SetType(engine::ImageType::Sliced);
    image.SetBorder({radius, radius, radius, radius}, 1);
    return image;
}

// Unlike `Picture`, this leaves the image's touch setting at the engine's default.
engine::Image& Sliced(Node& node, const std::string& art, float border, float scale) {
    auto& image = node.AddComponent<engine::Image>(Arte(art));
    image.SetType(engine::ImageType::Sliced);
    image.SetBorder({border, border, border, border}, scale);
    return image;
}

}  // namespace ui
