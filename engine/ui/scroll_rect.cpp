/*
 * Moves a content node inside a viewport by dragging, inertia and an edge spring. Drag events set
 * the content's position directly, while Update measures the speed of that movement and, after
 * release, carries it on. Both use OutOfBounds to find the way back to the edge. Update then calls
 * AfterMove for subclasses, reports a changed position and notes whether the view has come to
 * rest, so that later frames can be skipped.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/scene_walk.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Grows ever more slowly and stays below viewSize: in a view of 400, a pull of 100 past the edge
// shows as about 48.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// Unity-style critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps an elasticity of 0 from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // The step reached or passed the target, so end exactly there instead of swinging back.
    if ((target - current > 0) == (output > target)) {
        output = target;
        speed = 0;
    }
    return output;
}

}  // namespace

void ScrollRect::SetContent(Node* content) {
    content_ = content;
    // A view at rest would otherwise skip Update and not notice the new content.
    Wake();
    if (content && content->parent() != viewport())
        Log::Warning("ScrollRect on '" + node().name() + "': content '" + content->name() +
                     "' must be a direct child of the viewport");
}

void ScrollRect::SetViewport(Node* viewport) { viewport_ = viewport; }

Node* ScrollRect::viewport() const {
    Node* v = viewport_.get();
    return v ? v : &node();
}

Rect ScrollRect::ViewRect() const { return UiRect(*viewport()).value_or(Rect{}); }

Rect ScrollRect::ContentRect() const {
    Node* c = content_.get();
    if (!c) return {};
    // The layout may change the content's size, so it is rebuilt before the rectangle is read.
    if (auto* layout = c->GetComponent<LayoutGroup>()) layout->Rebuild();
    const Rect local = UiRect(*c).value_or(Rect{});
    const Vec3 s = c->localScale();
    const Vec2 p = c->localPosition().xy();
    // With x 30, scale 2 and a local rectangle from -50 of width 100, the content starts at -70
    // and is 200 wide.
    return {p.x + local.x * s.x, p.y + local.y * s.y, local.w * s.x, local.h * s.y};
}

Vec2 ScrollRect::ContentPosition() const {
    Node* c = content_.get();
    return c ? c->localPosition().xy() : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 position) {
    Node* c = content_.get();
    if (!c) return;
    const Vec2 now = c->localPosition().xy();
    // An axis that does not scroll keeps its position, so callers can pass both without checking.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    c->SetLocalPosition({position.x, position.y, c->localPosition().z});
}

Vec2 ScrollRect::OutOfBounds() const {
    const Rect view = ViewRect();
    const Rect content = ContentRect();
    Vec2 offset;
    // Content that fits is held at the left edge, and on the other axis at the top, since y grows
    // upwards.
    if (content.w <= view.w) {
        offset.x = view.x - content.x;
    } else if (content.x > view.x) {
        offset.x = view.x - content.x;
    } else if (content.x + content.w < view.x + view.w) {
        // A view from 0 to 100 with content ending at 50 gives +50, which brings the content's
        // right end to the view's.
        offset.x = view.x + view.w - (content.x + content.w);
    }
    if (content.h <= view.h) {
        offset.y = view.y + view.h - (content.y + content.h);
    } else if (content.y > view.y) {
        offset.y = view.y - content.y;
    } else if (content.y + content.h < view.y + view.h) {
        offset.y = view.y + view.h - (content.y + content.h);
    }
    return offset;
}

Vec2 ScrollRect::ScreenToViewVector(Vec2 screenDelta) const {
    const Affine2D m = NodeToScreen(engine(), *viewport());
    if (m.Determinant() == 0) return {};
    return m.Inverse().ApplyVector(screenDelta);
}

Vec2 ScrollRect::normalizedPosition() const {
    const Rect view = ViewRect();
    const Rect content = ContentRect();
    Vec2 n;
    // Content that fits has no scroll range to divide by, so the result is simply 0 or 1.
    n.x = content.w <= view.w ? (view.x > content.x ? 1.0f : 0.0f) : (view.x - content.x) / (content.w - view.w);
    n.y = content.h <= view.h ? (view.y > content.y ? 1.0f : 0.0f) : (view.y - content.y) / (content.h - view.h);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    const Rect view = ViewRect();
    const Rect content = ContentRect();
    Vec2 pos = ContentPosition();
    // Adds the distance between the wanted and the present left edge, so pivot and scale need no
    // handling of their own. An axis whose content fits is left alone.
    if (content.w > view.w) pos.x += (view.x - std::clamp(n.x, 0.0f, 1.0f) * (content.w - view.w)) - content.x;
    if (content.h > view.h) pos.y += (view.y - std::clamp(n.y, 0.0f, 1.0f) * (content.h - view.h)) - content.y;
    SetContentPosition(pos);
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    dragging_ = true;
    velocity_ = {};
    dragStartContent_ = ContentPosition();
    // This is the press point, so the content also makes up the distance travelled before the drag
    // began.
    dragPointerStart_ = ScreenToViewVector(event.position - event.delta);
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!dragging_) return;
    const Vec2 pointer = ScreenToViewVector(event.position);
    // Always worked out from the start of the drag, so the edge resistance applied below does not
    // build up from event to event.
    Vec2 target = dragStartContent_ + (pointer - dragPointerStart_);
    SetContentPosition(target);
    if (movement == Movement::Clamped) {
        SetContentPosition(ContentPosition() + OutOfBounds());
    } else if (movement == Movement::Elastic) {
        // Past the edge the content follows the finger less and less.
        const Vec2 off = OutOfBounds();
        const Rect view = ViewRect();
        Vec2 pos = ContentPosition();
        // Adding off.x returns to the edge, then the damped stretch is added: off.x of -100 in a
        // view of 400 leaves the content about 48 past it.
        if (off.x != 0) pos.x = pos.x + off.x + RubberDelta(-off.x, view.w);
        if (off.y != 0) pos.y = pos.y + off.y + RubberDelta(-off.y, view.h);
        SetContentPosition(pos);
    }
}

// The velocity measured during the drag is kept, and Update glides on with it.
void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::Update() {
    // At rest and nothing changed anywhere since: nothing to do (a static screen stays idle).
    if (!dragging_ && velocity_ == Vec2{} && restingAt_ != 0 && restingAt_ == Node::VisualStamp()) return;
    const std::uint64_t before = Node::VisualStamp();
    const float dt = engine().time().unscaledDeltaTime;
    Vec2 pos = ContentPosition();
    if (!hasPrevious_) {
        // Without this the first measured speed would count the whole distance from the origin.
        previousPosition_ = pos;
        hasPrevious_ = true;
    }
    if (dragging_) {
        if (dt > 0) {
            const Vec2 instant = (pos - previousPosition_) * (1 / dt);
            // Smooths uneven finger movement: a frame of 0.02 s takes over 20% of the new speed,
            // and one of 0.1 s or longer all of it.
            velocity_ = velocity_ + (instant - velocity_) * std::min(1.0f, dt * 10);
        }
    } else if (dt > 0) {
        SetContentPosition(pos);
        const Vec2 off = OutOfBounds();
        for (int axis = 0; axis < 2; ++axis) {
            const bool enabled = axis == 0 ? horizontal : vertical;
            float& p = axis == 0 ? pos.x : pos.y;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            const float o = axis == 0 ? off.x : off.y;
            if (!enabled) {
                v = 0;
                continue;
            }
            // Beyond the edge the spring replaces inertia, starting from the speed the glide had.
            if (movement == Movement::Elastic && o != 0) {
                p = SmoothDamp(p, p + o, v, elasticity, dt);
                if (std::abs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes slowing independent of frame rate: two frames of 0.5 s brake as
                // much as one of 1 s.
                v *= std::pow(decelerationRate, dt);
                // Decay alone would never reach exactly zero, which the resting test needs.
                if (std::abs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        SetContentPosition(pos);
        if (movement == Movement::Clamped) {
            const Vec2 back = OutOfBounds();
            // A glide that hits the edge loses its speed on that axis only.
            if (back.x != 0) velocity_.x = 0;
            if (back.y != 0) velocity_.y = 0;
            SetContentPosition(ContentPosition() + back);
        }
    }
    AfterMove(dt);
    // Read again because AfterMove may have moved the content; the report below then includes that
    // move.
    previousPosition_ = ContentPosition();
    if (previousPosition_ != lastReported_) {
        // The first position is only recorded; listeners hear of changes after it.
        const bool first = lastReported_.x == -1e9f;
        lastReported_ = previousPosition_;
        if (!first) onValueChanged.Raise(normalizedPosition());
    }
    // A change of the stamp during this step, even one made by a listener, keeps the view awake
    // for another frame.
    const bool resting = !dragging_ && velocity_ == Vec2{} && Node::VisualStamp() == before;
    restingAt_ = resting ? Node::VisualStamp() : 0;
}

void ScrollRect::ExposeState(nlohmann::json& state) const {
    const Vec2 n = normalizedPosition();
    state["normalizedPosition"] = {n.x, n.y};
}

}  // namespace engine
