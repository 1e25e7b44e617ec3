#pragma once
#include "engine/scene/math.h"

#include <functional>
#include <optional>

namespace engine {

class Drawable;
class Engine;
class Node;

/// What a node inherits from the nodes above it while the scene is walked in drawing order.
struct WalkState {
    Affine2D world;           ///< node units to world units (canvas pixels for canvas nodes)
    Affine2D toScreen;        ///< node units to screen pixels, origin lower-left
    float alpha = 1;          ///< product of the CanvasGroup alphas above and on the node
    std::optional<Rect> clip; ///< screen rectangle the node is clipped to (RectMask), if any
    bool raycasts = true;     ///< false below a CanvasGroup that lets touches through
    bool screenSpace = false;
};

/// Visits every active node of `roots` depth first in drawing order (a parent before its
/// children, earlier siblings first), with its inherited state. Roots are walked in the order
/// given; the engine's order is the open screen, the long-lived objects, the overlays.
void WalkScene(Engine& engine, const std::function<void(const Node&, const WalkState&)>& visit);
/// The same for one tree; `root` must have no parent.
void WalkTree(Engine& engine, const Node& root, const std::function<void(const Node&, const WalkState&)>& visit);
/// The scene's walk as WalkScene makes it, calling `draw` for each enabled Drawable of each
/// node (in the order of the node's components) with the node's state.
void WalkDrawables(Engine& engine, const std::function<void(const Drawable&, const WalkState&)>& draw);

/// The map from a node's units to screen pixels (lower-left origin).
Affine2D NodeToScreen(Engine& engine, const Node& node);

}  // namespace engine
