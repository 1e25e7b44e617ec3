#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/pointer_handler.h"

#include <cstdint>

namespace engine {

class Node;

/// A scroll view: drags move `content` (a direct child of the viewport, by default this
/// node) inside the viewport's rectangle, with inertia after release and an elastic (or
/// clamped) edge. Put a RectMask on the viewport to clip the content. Moves run in real time,
/// so a paused game's lists still scroll. `normalizedPosition` is 0..1 per axis: x 0 shows
/// the left end, y 1 shows the top. Content moved from outside (SetPosition) is taken as is.
class ScrollRect : public Component, public PointerHandler {
public:
    enum class Movement { Elastic, Clamped, Unrestricted };

    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< fraction of the speed kept after one second
    float elasticity = 0.1f;          ///< seconds the edge takes to pull the content back

    Event<Vec2> onValueChanged;

    void SetContent(Node* content);
    Node* content() const { return content_.get(); }
    void SetViewport(Node* viewport);
    Node* viewport() const;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void ExposeState(nlohmann::json& state) const override;

protected:
    void Update() override;

    /// The viewport's rectangle and the content's, both in viewport units.
    Rect ViewRect() const;
    Rect ContentRect() const;
    /// The content's position (its node's local position) in the viewport.
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 position);
    /// How far the content must move to be back inside its bounds.
    virtual Vec2 OutOfBounds() const;
    /// Called once per frame after the drag, inertia and edge step (real seconds).
    virtual void AfterMove(float /*dt*/) {}
    Vec2 ScreenToViewVector(Vec2 screenDelta) const;

    void SetVelocity(Vec2 v) { velocity_ = v; }
    /// Makes the next frames step the view even if nothing visible changed (a glide began).
    void Wake() { restingAt_ = 0; }

private:
    Ref<Node> content_;
    Ref<Node> viewport_;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 dragStartContent_;
    Vec2 dragPointerStart_;
    Vec2 previousPosition_;
    bool hasPrevious_ = false;
    Vec2 lastReported_{-1e9f, -1e9f};
    std::uint64_t restingAt_ = 0;  // Node::VisualStamp() when the view last came to rest
};

}  // namespace engine
