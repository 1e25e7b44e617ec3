#pragma once
#include "engine/scene/math.h"

#include <optional>

namespace engine {

class Node;

/// The UI rectangle of a node in its own units: its RectTransform's, else its Canvas's.
std::optional<Rect> UiRect(const Node& node);

}  // namespace engine
