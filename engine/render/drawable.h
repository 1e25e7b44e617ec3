#pragma once

namespace engine {

class Renderer;
struct WalkState;

/// A component that draws something. The renderer calls `Draw` for every enabled drawable on
/// an active node, in hierarchy order, with the node's inherited state (transform to screen
/// pixels, alpha, clip).
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void Draw(Renderer& renderer, const WalkState& state) const = 0;

protected:
    Drawable() = default;
    Drawable(const Drawable&) = default;
    Drawable& operator=(const Drawable&) = default;
};

}  // namespace engine
