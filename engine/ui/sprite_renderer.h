#pragma once
#include "engine/render/drawable.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace engine {

/// Draws a texture as a quad of `size` node units around `pivot` (0..1 of the size; 0.5, 0.5
/// is the centre) through the node's full world transform, multiplied by `color`. Without a
/// texture it draws a plain quad of the colour.
class SpriteRenderer : public CloneableComponent<SpriteRenderer>, public Drawable {
public:
    SpriteRenderer() = default;
    SpriteRenderer(TexturePtr texture, Vec2 size) : texture_(std::move(texture)), size_(size) {}

    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr texture);
    Color color() const { return color_; }
    void SetColor(Color color);
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);

    std::optional<Rect> LocalBounds() const override;
    void Draw(Renderer& renderer, const WalkState& state) const override;

private:
    TexturePtr texture_;
    Color color_;
    Vec2 size_{1, 1};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
