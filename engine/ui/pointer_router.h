#pragma once
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

#include <vector>

namespace engine {

class Component;
class Engine;
class Node;
class PointerHandler;

/// Hands each frame's touches to the UI, before any component updates. A touch goes to the
/// topmost raycast target under it (later in drawing order is on top; overlays above the
/// long-lived objects above the screen); an open panel, being a target itself, keeps touches
/// from what lies beneath. While an Overlay is shown only overlays get touches and the back
/// key (`Input::overlayBackPressed`). Touches that
/// land on the UI are marked `overUI` in the engine's input, so that the board's own touch
/// query can leave them alone.
class PointerRouter {
public:
    /// One frame: the engine calls this after polling input.
    void Route(Engine& engine);

    /// The topmost raycast target's node under a screen point, or null.
    static Node* Raycast(Engine& engine, Vec2 screen);
    /// Whether any Overlay is active.
    static bool OverlayOpen(Engine& engine);

    /// Pixels a touch must travel before it counts as a drag.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

private:
    struct Gesture {
        int finger = 0;
        Ref<Component> press;
        Ref<Component> drag;
        Vec2 start, last;
        bool dragging = false;
    };
    void Began(Engine& engine, int finger, Vec2 position);
    Gesture* Find(int finger);

    std::vector<Gesture> gestures_;
    float dragThreshold_ = 12;
};

/// Whether a screen point lies on the node's UI rectangle as drawn (and inside its clip).
bool PointInsideNode(Engine& engine, const Node& node, Vec2 screen);

}  // namespace engine
