/*
 * Draws a UI picture and works out the rectangle it covers. The setters return early when nothing
 * changes, so repeating a value does not touch the visual stamp. Draw combines the colours, takes
 * the rectangle from DrawRect and hands both to a plain quad, a nine-cell mesh, a cropped quad or
 * a triangle fan. LocalBounds and HitLocal use the same DrawRect, so touches follow the fitted
 * picture, not the whole node.
 */
#include "engine/ui/image.h"

#include "engine/render/renderer.h"
#include "engine/render/scene_walk.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_rect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

void Image::SetSprite(TexturePtr sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    Node::TouchVisual();
}

void Image::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    Node::TouchVisual();
}

void Image::SetType(ImageType type) {
    if (type == type_) return;
    type_ = type;
    Node::TouchVisual();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == fillMethod_) return;
    fillMethod_ = method;
    Node::TouchVisual();
}

void Image::SetFillOrigin(int origin) {
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    Node::TouchVisual();
}

void Image::SetFillAmount(float amount) {
    // NaN goes through std::clamp unchanged and is unequal even to itself, so it would pass the
    // check below on every call; it becomes 0 first.
    amount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    Node::TouchVisual();
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise == fillClockwise_) return;
    fillClockwise_ = clockwise;
    Node::TouchVisual();
}

void Image::SetBorder(const Insets& texturePixels, float borderScale) {
    if (texturePixels == border_ && borderScale == borderScale_) return;
    border_ = texturePixels;
    borderScale_ = borderScale;
    Node::TouchVisual();
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve == preserveAspect_) return;
    preserveAspect_ = preserve;
    Node::TouchVisual();
}

void Image::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    Node::TouchVisual();
}

// Held apart from color_ and multiplied in by Draw, so a tint can come and go without anyone
// having to remember the image's own colour.
void Image::SetStateTint(Color tint) {
    if (tint == stateTint_) return;
    stateTint_ = tint;
    Node::TouchVisual();
}

Rect Image::DrawRect() const {
    Rect r = UiRect(node()).value_or(Rect{-size_.x / 2, -size_.y / 2, size_.x, size_.y});
    // The size checks keep zeros out of the two divisions. A square sprite in a 200 x 100
    // rectangle has 200 / 100 > 1, so its width becomes 100 and x moves in by 50.
    if (preserveAspect_ && sprite_ && sprite_->width() > 0 && sprite_->height() > 0 && r.w > 0 && r.h > 0) {
        const float aspect = static_cast<float>(sprite_->width()) / static_cast<float>(sprite_->height());
        if (r.w / r.h > aspect) {
            const float w = r.h * aspect;
            r.x += (r.w - w) / 2;
            r.w = w;
        } else {
            const float h = r.w / aspect;
            r.y += (r.h - h) / 2;
            r.h = h;
        }
    }
    return r;
}

void Image::Draw(Renderer& renderer, const WalkState& state) const {
    // The walk's alpha scales only the alpha channel; at zero or below nothing is submitted.
    Color c{color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b, color_.a * stateTint_.a * state.alpha};
    if (c.a <= 0) return;
    const Rect r = DrawRect();
    switch (type_) {
        case ImageType::Simple: renderer.DrawQuad(sprite_.get(), state.toScreen, r, {0, 0, 1, 1}, c); break;
        case ImageType::Sliced: DrawSliced(renderer, state.toScreen, r, c); break;
        case ImageType::Filled: DrawFilled(renderer, state.toScreen, r, c); break;
    }
}

void Image::DrawSliced(Renderer& renderer, const Affine2D& toScreen, const Rect& r, Color c) const {
    // The texture size divides the borders below, so a missing or empty sprite is drawn as one
    // quad instead.
    if (!sprite_ || sprite_->width() == 0 || sprite_->height() == 0) {
        renderer.DrawQuad(sprite_.get(), toScreen, r, {0, 0, 1, 1}, c);
        return;
    }
    const float tw = static_cast<float>(sprite_->width()), th = static_cast<float>(sprite_->height());
    // Borders in node units, shrunk together when the rectangle is smaller than both borders.
    float l = border_.left * borderScale_, rr = border_.right * borderScale_;
    float b = border_.bottom * borderScale_, t = border_.top * borderScale_;
    // Borders of 30 and 10 in a width of 20 give k = 0.5, hence 15 and 5; the middle column is
    // then empty and the corners meet without overlapping.
    if (l + rr > r.w && l + rr > 0) {
        const float k = r.w / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.h && b + t > 0) {
        const float k = r.h / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
    const float ys[4] = {r.y, r.y + b, r.y + r.h - t, r.y + r.h};
    // Texture coordinates use the unscaled border: 16 texels of a 64 texel wide sprite end at u =
    // 0.25, whatever borderScale or the shrinking above did to the drawn width.
    const float us[4] = {0, border_.left / tw, 1 - border_.right / tw, 1};
    const float vs[4] = {0, border_.bottom / th, 1 - border_.top / th, 1};
    std::array<Vec2, 16> pos, uv;
    for (std::size_t j = 0; j < 4; ++j)
        for (std::size_t i = 0; i < 4; ++i) {
            pos[j * 4 + i] = {xs[i], ys[j]};
            uv[j * 4 + i] = {us[i], vs[j]};
        }
    std::array<int, 9 * 6> idx;
    std::size_t count = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int a = j * 4 + i;
            // A cell without area is left out: with a left border of 0, xs[1] equals xs[0] and the
            // first column adds no triangles.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            // Vertices lie in rows of four, so a + 4 is the one above a. Cell 0 becomes the
            // triangles 0, 1, 4 and 4, 1, 5.
            for (int k : {a, a + 1, a + 4, a + 4, a + 1, a + 5}) idx[count++] = k;
        }
    // Skipped cells leave the end of idx unset, so only the first count entries are passed.
    renderer.DrawMesh(sprite_.get(), toScreen, pos, uv, std::span<const int>(idx.data(), count), c);
}

// Cuts the rectangle and the texture window by the same fraction, so the picture is uncovered
// rather than squeezed. At 0.25 of a 200 wide image from origin 1, the quad is 50 wide, starts 150
// in and samples u from 0.75 to 1. An origin other than 1 counts as 0 here.
void Image::DrawFilled(Renderer& renderer, const Affine2D& toScreen, const Rect& r, Color c) const {
    const float a = fillAmount_;
    if (a <= 0) return;
    if (fillMethod_ == FillMethod::Radial360) {
        DrawRadial(renderer, toScreen, r, c);
        return;
    }
    Rect part = r;
    Rect uv{0, 0, 1, 1};
    if (fillMethod_ == FillMethod::Horizontal) {
        part.w = r.w * a;
        uv.w = a;
        if (fillOrigin_ == 1) {
            part.x = r.x + r.w - part.w;
            uv.x = 1 - a;
        }
    } else {
        part.h = r.h * a;
        uv.h = a;
        if (fillOrigin_ == 1) {
            part.y = r.y + r.h - part.h;
            uv.y = 1 - a;
        }
    }
    renderer.DrawQuad(sprite_.get(), toScreen, part, uv, c);
}

// Builds a fan around the centre whose outer points lie on the rectangle's edge: one at the start
// angle, one at each corner passed and one at the end of the sweep. Without the corner points, the
// fan's edges would cut across the corners.
void Image::DrawRadial(Renderer& renderer, const Affine2D& toScreen, const Rect& r, Color c) const {
    // Angles in the unit square around the centre; corners sit at 45 + 90k degrees.
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    // SetFillOrigin stores any integer, so the index is clamped here.
    const float start = kStart[std::clamp(fillOrigin_, 0, 3)];
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    const float sweep = fillAmount_ * 360.0f;
    std::vector<float> ts{0};
    // Degrees from the start to the first corner in the turning direction. fmod keeps the sign of
    // its operand, hence the correction: clockwise from -90 gives -135, then -45, then 45.
    float first = std::fmod(dir < 0 ? start - 45.0f : 45.0f - start, 90.0f);
    if (first < 0) first += 90.0f;
    // Half a turn sweeps 180 degrees and yields 0, 45, 135, 180. The strict comparison keeps a
    // corner that falls exactly on the end from being added twice.
    for (float t = first; t < sweep; t += 90.0f)
        if (t > 0) ts.push_back(t);
    ts.push_back(sweep);
    std::vector<Vec2> pos{{r.x + r.w / 2, r.y + r.h / 2}}, uv{{0.5f, 0.5f}};
    for (float t : ts) {
        const float rad = (start + dir * t) * 3.14159265358979323846f / 180.0f;
        const float dx = std::cos(rad), dy = std::sin(rad);
        // Dividing by the larger component pushes the point from the circle out to the square: 45
        // degrees gives (1, 1), the top right corner. The larger of a cosine and sine is at least
        // about 0.7, so m is not zero.
        const float m = std::max(std::abs(dx), std::abs(dy));
        const Vec2 unit{(dx / m + 1) / 2, (dy / m + 1) / 2};
        pos.push_back({r.x + unit.x * r.w, r.y + unit.y * r.h});
        uv.push_back(unit);
    }
    std::vector<int> idx;
    // Vertex 0 is the centre; each neighbouring pair of edge points makes one triangle with it.
    for (int i = 1; i + 1 < static_cast<int>(pos.size()); ++i)
        for (int k : {0, i, i + 1}) idx.push_back(k);
    renderer.DrawMesh(sprite_.get(), toScreen, pos, uv, idx, c);
}

void Image::ExposeState(nlohmann::json& state) const {
    if (type_ == ImageType::Filled) state["fillAmount"] = fillAmount_;
    if (sprite_) state["sprite"] = sprite_->name();
}

}  // namespace engine
