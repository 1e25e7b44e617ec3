/*
 * Finds a node's rectangle, preferring RectTransform over Canvas; a node with neither gives
 * nullopt, which callers must check before use.
 */
#include "engine/ui/ui_rect.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

std::optional<Rect> UiRect(const Node& node) {
    if (const auto* rt = node.GetComponent<RectTransform>()) return rt->rect();
    if (const auto* canvas = node.GetComponent<Canvas>()) return canvas->rect();
    return std::nullopt;
}

}  // namespace engine
