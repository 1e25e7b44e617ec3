#include "engine/ui/safe_area.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

namespace engine {

void SafeArea::Fit() {
    auto* rt = node().GetComponent<RectTransform>();
    if (!rt) rt = &node().AddComponent<RectTransform>();
    const Canvas* canvas = node().GetComponentInParent<Canvas>();
    const Insets insets = canvas ? canvas->safeArea() : Insets{};
    if (rt->anchorMin() == Vec2{0, 0} && rt->anchorMax() == Vec2{1, 1}) {
        const Vec2 offsetMin = rt->anchoredPosition() - Vec2{rt->sizeDelta().x * rt->pivot().x, rt->sizeDelta().y * rt->pivot().y};
        const Vec2 offsetMax = offsetMin + rt->sizeDelta();
        if (offsetMin == Vec2{insets.left, insets.bottom} && offsetMax == Vec2{-insets.right, -insets.top}) return;
    }
    rt->SetMargins(insets);
}

}  // namespace engine
