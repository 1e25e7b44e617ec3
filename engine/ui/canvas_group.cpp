/*
 * Keeps the group's alpha within 0..1 and calls TouchVisual only when the value changes.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/node.h"

#include <algorithm>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == alpha_) return;
    alpha_ = alpha;
    Node::TouchVisual();
}

}  // namespace engine
