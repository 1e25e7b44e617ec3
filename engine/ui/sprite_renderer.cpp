/*
 * Holds a texture, colour, size and pivot, and draws them as one quad. Setters return early when
 * nothing changes, so Node::TouchVisual runs only for a visible difference; Draw takes its
 * rectangle from LocalBounds, so the two agree.
 */
#include "engine/ui/sprite_renderer.h"

#include "engine/scene/node.h"

namespace engine {

void SpriteRenderer::SetTexture(TexturePtr texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    Node::TouchVisual();
}

void SpriteRenderer::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    Node::TouchVisual();
}

void SpriteRenderer::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    Node::TouchVisual();
}

void SpriteRenderer::SetPivot(Vec2 pivot) {
    if (pivot == pivot_) return;
    pivot_ = pivot;
    Node::TouchVisual();
}

std::optional<Rect> SpriteRenderer::LocalBounds() const {
    // The pivot lands on the node's origin: size 100 × 40 with pivot 0.5, 0.5 gives a rectangle
    // starting at -50, -20.
    return Rect{-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

}  // namespace engine

#include "engine/render/renderer.h"
#include "engine/render/scene_walk.h"

namespace engine {

void SpriteRenderer::Draw(Renderer& renderer, const WalkState& state) const {
    Color c = color_;
    c.a *= state.alpha;
    renderer.DrawQuad(texture_.get(), state.toScreen, *LocalBounds(), {0, 0, 1, 1}, c);
}

}  // namespace engine
