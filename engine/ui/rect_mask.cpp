/*
 * Reports its node's UI rectangle, if any, as its bounds.
 */
#include "engine/ui/rect_mask.h"

#include "engine/ui/ui_rect.h"

namespace engine {

std::optional<Rect> RectMask::LocalBounds() const { return UiRect(node()); }

}  // namespace engine
