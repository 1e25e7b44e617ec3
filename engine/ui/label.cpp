/*
 * Draws text as a single textured quad. Draw derives the screen scale from the transform,
 * TextImage fetches an image of the text rendered for that scale, and Draw converts its pixel size
 * back to node units and places it in the box. The last image is remembered in drawn_ with the
 * inputs that chose it; setters need not clear it, because TextImage compares those inputs itself.
 */
#include "engine/ui/label.h"

#include "engine/render/renderer.h"
#include "engine/render/scene_walk.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace engine {

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Node::TouchVisual();
}

void Label::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Node::TouchVisual();
}

void Label::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    Node::TouchVisual();
}

void Label::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    Node::TouchVisual();
}

void Label::SetAlign(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    Node::TouchVisual();
}

void Label::SetBoxSize(Vec2 size) {
    if (size == boxSize_) return;
    boxSize_ = size;
    Node::TouchVisual();
}

void Label::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    Node::TouchVisual();
}

void Label::SetShrinkToFit(bool shrink) {
    if (shrink == shrinkToFit_) return;
    shrinkToFit_ = shrink;
    Node::TouchVisual();
}

void Label::SetOutline(float width, Color color) {
    if (width == outlineWidth_ && color == outlineColor_) return;
    outlineWidth_ = width;
    outlineColor_ = color;
    Node::TouchVisual();
}

// An explicit box wins over the RectTransform, but only when both of its sides are positive.
std::optional<Rect> Label::Box() const {
    if (boxSize_.x > 0 && boxSize_.y > 0) return Rect{-boxSize_.x / 2, -boxSize_.y / 2, boxSize_.x, boxSize_.y};
    if (const auto* rt = node().GetComponent<RectTransform>()) return rt->rect();
    return std::nullopt;
}

std::optional<Rect> Label::LocalBounds() const {
    if (auto box = Box()) return box;
    // Without a box, a rough extent from the font size; the renderer knows the exact one.
    const Vec2 size{fontSize_ * 0.55f * static_cast<float>(text_.size()), fontSize_ * 1.2f};
    return Rect{-size.x / 2, -size.y / 2, size.x, size.y};
}

const TextCache::Image* Label::TextImage(TextCache& cache, float scale, const std::optional<Rect>& box) const {
    TextStyle look;
    look.bold = bold_;
    look.align = align_;
    // Wrapping is measured in screen pixels, like the image, so the box width is scaled first.
    if (box && wrap_) look.wrapWidth = static_cast<int>(std::floor(box->w * scale));
    if (outlineWidth_ > 0) {
        // At least one pixel, so a thin outline survives a small scale: width 1 at scale 0.3 would
        // round to 0.
        look.outline = std::max(1, static_cast<int>(std::lround(outlineWidth_ * scale)));
        // With an outline both colours go into the image itself. The fill stays opaque because
        // Draw applies the label's alpha; without an outline the colour is left out of the look,
        // so recolouring can reuse the image.
        look.fill = {color_.r, color_.g, color_.b, 1};
        look.outlineColor = outlineColor_;
    }
    // A field newly set on look must be compared here too, or a change to it would keep showing
    // the old image.
    const auto sameLook = [&](const TextStyle& a) {
        return a.bold == look.bold && a.align == look.align && a.wrapWidth == look.wrapWidth && a.outline == look.outline &&
               a.fill == look.fill && a.outlineColor == look.outlineColor;
    };
    Drawn& d = drawn_;
    if (d.cache == &cache && d.scale == scale && d.fontSize == fontSize_ && d.shrinkToFit == shrinkToFit_ && d.box == box &&
        d.text == text_ && sameLook(d.look))
        if (const TextCache::Image* image = cache.Again(d.image, d.generation)) return image;
    TextStyle style = look;
    style.text = text_;
    float size = fontSize_;
    const TextCache::Image* image = nullptr;
    // Shrinks by 12% a step, 48 to 42.24 to about 37.2, until the image fits or reaches 6 pixels.
    // The twelfth try is at about a quarter of the font size and is used even if it is still too
    // large.
    for (int attempt = 0; attempt < 12; ++attempt) {
        style.pixelSize = TextCache::QuantizePixels(size * scale);
        image = cache.Get(style);
        if (!image || !box || !shrinkToFit_) break;
        const bool fits = static_cast<float>(image->width) <= box->w * scale + 1 &&
                          static_cast<float>(image->height) <= box->h * scale + 1;
        if (fits || style.pixelSize <= 6) break;
        size *= 0.88f;
    }
    // The values follow the member order of Drawn. The generation is read after the lookups above,
    // so it describes the cache as they left it.
    d = {&cache, cache.generation(), image, text_, fontSize_, scale, box, shrinkToFit_, look};
    return image;
}

void Label::Draw(Renderer& renderer, const WalkState& state) const {
    if (text_.empty() || color_.a * state.alpha <= 0) return;
    // The determinant is the area factor, so its root is the length factor: doubling both axes
    // gives 4, then 2. Mirroring makes it negative, hence the abs.
    const float scale = std::sqrt(std::abs(state.toScreen.Determinant()));
    // Written as a negation so that NaN is turned away along with 0, before the divisions below.
    if (!(scale > 0)) return;
    const std::optional<Rect> box = Box();
    const TextCache::Image* image = TextImage(renderer.text(), scale, box);
    if (!image) return;
    const float w = static_cast<float>(image->width) / scale;
    const float h = static_cast<float>(image->height) / scale;
    Rect at{-w / 2, -h / 2, w, h};
    if (box) {
        // Text taller than the box sticks out equally above and below.
        at.y = box->y + (box->h - h) / 2;
        switch (align_) {
            case TextAlign::Left: at.x = box->x; break;
            case TextAlign::Center: at.x = box->x + (box->w - w) / 2; break;
            case TextAlign::Right: at.x = box->x + box->w - w; break;
        }
    }
    // An outlined image already holds its colours, so it is tinted white and only the alpha is
    // applied.
    Color tint = outlineWidth_ > 0 ? Color{1, 1, 1, color_.a} : color_;
    tint.a *= state.alpha;
    renderer.DrawQuad(image->texture, state.toScreen, at, {0, 0, 1, 1}, tint);
}

}  // namespace engine
