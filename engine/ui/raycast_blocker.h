#pragma once
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

/// An invisible element that takes touches over its node's UI rectangle: a hit area bigger
/// than a button's picture, or a panel with no background of its own.
class RaycastBlocker : public CloneableComponent<RaycastBlocker>, public RaycastTarget {
public:
    bool HitLocal(Vec2 local) const override;
    std::optional<Rect> LocalBounds() const override;
};

}  // namespace engine
