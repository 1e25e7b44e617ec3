/*
 * Decides whether a point hits the veil: it must lie inside the node's rectangle and outside the
 * nodes let through.
 */
#include "ui/veil.h"

#include "engine/core/engine.h"
#include "engine/render/scene_walk.h"
#include "engine/scene/node.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"

namespace ui {

std::optional<engine::Rect> Veil::LocalBounds() const {
    const auto* rt = node().GetComponent<engine::RectTransform>();
    return rt ? std::optional<engine::Rect>(rt->rect()) : std::nullopt;
}

bool Veil::HitLocal(engine::Vec2 local) const {
    const auto bounds = LocalBounds();
    if (!bounds || !bounds->Contains(local)) return false;
    engine::Engine& eng = engine();
    // The holes are other nodes with their own transforms, so the point is compared with them in
    // screen space.
    const engine::Vec2 screen = engine::NodeToScreen(eng, node()).Apply(local);
    // A hole that is gone or inactive is skipped, and the veil takes touches there again.
    for (const auto& hole : holes_)
        if (const engine::Node* n = hole.get(); n && n->activeInHierarchy() && engine::PointInsideNode(eng, *n, screen))
            return false;
    return true;
}

}  // namespace ui
