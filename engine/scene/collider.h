#pragma once
#include "engine/scene/component.h"

namespace engine {

class Node;

/// A box the 2D point query can hit, in the node's own units, tested through the node's full
/// world transform (so rotated, stretched and sheared boxes hit where they are drawn).
class BoxCollider2D : public CloneableComponent<BoxCollider2D> {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 boxSize, Vec2 boxOffset = {}) : size(boxSize), offset(boxOffset) {}

    Vec2 size{1, 1};
    Vec2 offset;

    bool ContainsWorldPoint(Vec2 world) const;
    std::optional<Rect> LocalBounds() const override;
};

/// The topmost active collider under a world point among the game-camera (non-canvas) nodes
/// of `root`; later in drawing order is on top. Null when nothing is there.
BoxCollider2D* OverlapPoint(const Node& root, Vec2 world);

}  // namespace engine
