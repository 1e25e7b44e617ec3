#pragma once
#include "engine/scene/component.h"

namespace engine {

/// Clips the drawing and the touches of everything below its node to the node's UI
/// rectangle (as drawn on the screen; for turned nodes, its upright bounding box).
/// Scroll views put one on their viewport.
class RectMask : public CloneableComponent<RectMask> {
public:
    std::optional<Rect> LocalBounds() const override;
};

}  // namespace engine
