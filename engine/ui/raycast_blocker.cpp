/*
 * Uses its node's UI rectangle as both bounds and hit area; without one, nothing is hit.
 */
#include "engine/ui/raycast_blocker.h"

#include "engine/ui/ui_rect.h"

namespace engine {

std::optional<Rect> RaycastBlocker::LocalBounds() const { return UiRect(node()); }

bool RaycastBlocker::HitLocal(Vec2 local) const {
    const auto r = UiRect(node());
    return r && r->Contains(local);
}

}  // namespace engine
