/*
 * Reads the canvas's insets on enabling and at each update, and sets the margins only when they
 * change.
 */
#include "engine/ui/safe_area.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

namespace engine {

void SafeArea::Fit() {
    auto* rt = node().GetComponent<RectTransform>();
    if (!rt) rt = &node().AddComponent<RectTransform>();
    const Canvas* canvas = node().GetComponentInParent<Canvas>();
    const Insets insets = canvas ? canvas->safeArea() : Insets{};
    // Without fitted_, zero insets would equal the initial last_ and the first fit would be
    // skipped.
    if (fitted_ && insets == last_) return;
    fitted_ = true;
    last_ = insets;
    rt->SetMargins(insets);
}

}  // namespace engine
