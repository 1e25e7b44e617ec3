#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "engine/ui/pointer_handler.h"

#include <vector>

namespace ui {

/// Takes every touch over its node's rectangle but those on the nodes let through: what
/// keeps a modal panel's screen from being touched while one button beneath stays usable.
class Veil : public engine::Component, public engine::RaycastTarget {
public:
    void LetThrough(engine::Node& node) { holes_.emplace_back(&node); }
    bool HitLocal(engine::Vec2 local) const override;
    std::optional<engine::Rect> LocalBounds() const override;

private:
    std::vector<engine::Ref<engine::Node>> holes_;
};

}  // namespace ui
