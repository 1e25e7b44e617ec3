#pragma once
#include "engine/scene/math.h"

namespace engine {

/// One touch as a UI element sees it. Positions are screen pixels, origin lower-left.
struct PointerEvent {
    int fingerId = 0;
    Vec2 position;
    Vec2 pressPosition;  ///< where the touch began
    Vec2 delta;          ///< movement since the last event of this touch
    Vec2 velocity;       ///< pixels per second of real time, smoothed
};

/// What a component that reacts to touches implements (next to Component). The router finds
/// the topmost raycast target under a touch and hands the press to the nearest node at or
/// above it whose handler takes presses, and a drag to the nearest that takes drags.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    /// The pressed finger moved before any drag began; `inside` tells whether it is still over
    /// this element.
    virtual void OnPointerMove(const PointerEvent&, bool /*inside*/) {}
    /// The finger that pressed this element went up; `inside` means a click.
    virtual void OnPointerUp(const PointerEvent&, bool /*inside*/) {}
    /// The press was taken away (a drag began on a scroll view above it, or it was disabled).
    virtual void OnPointerCancel() {}

    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

/// A component that can be hit by a touch (an image, an invisible blocker): the touch lands
/// on the topmost one in drawing order.
class RaycastTarget {
public:
    virtual ~RaycastTarget() = default;
    /// Whether the point (node units) lies on this element.
    virtual bool HitLocal(Vec2 local) const = 0;

protected:
    RaycastTarget() = default;
    RaycastTarget(const RaycastTarget&) = default;
    RaycastTarget& operator=(const RaycastTarget&) = default;
};

}  // namespace engine
