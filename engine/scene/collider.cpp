/*
 * Finds the box under a world point by taking the point into each node's own units.
 */
#include "engine/scene/collider.h"

#include "engine/scene/node.h"

namespace engine {

std::optional<Rect> BoxCollider2D::LocalBounds() const {
    return Rect{offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y};
}

bool BoxCollider2D::ContainsWorldPoint(Vec2 world) const {
    const Affine2D m = node().WorldMatrix();
    // A node scaled to zero has no inverse matrix, so it is never hit.
    if (m.Determinant() == 0) return false;
    const Vec2 local = m.Inverse().Apply(world);
    return LocalBounds()->Contains(local);
}

BoxCollider2D* OverlapPoint(const Node& root, Vec2 world) {
    BoxCollider2D* hit = nullptr;
    for (BoxCollider2D* c : root.GetComponentsInChildren<BoxCollider2D>()) {
        if (!c->enabled() || c->node().screenSpace()) continue;
        // No early exit: a later hit replaces an earlier one, so the last in the walk wins.
        if (c->ContainsWorldPoint(world)) hit = c;
    }
    return hit;
}

}  // namespace engine
