#pragma once
#include "engine/ui/rect_transform.h"

#include <string>

namespace engine {
class Node;
}

namespace engine::ui {

/// Short ways to build UI trees in code.
/// A canvas root under `screen` (a node with a Canvas, 1080 × 1920 reference).
Node& AddCanvas(Node& screen, std::string name = "MainCanvas", float matchWidthOrHeight = 0.5f);
/// A child with a RectTransform at `anchor` of the parent (also its pivot), `position` away
/// from it, of `size`.
Node& Element(Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
/// A child stretched over the parent, inset by `margins`.
Node& Stretch(Node& parent, std::string name, const Insets& margins = {});

}  // namespace engine::ui
