/*
 * Turns each frame's touches into press, move, release and drag calls on UI components. A new
 * touch is raycast to a node, and the nearest press and drag handlers at or above it are kept in a
 * Gesture for that finger. Later frames look the gesture up by finger id, decide whether its
 * movement has become a drag and store the outcome back. The gesture ends when the finger goes up
 * or is no longer among the input's touches.
 */
#include "engine/ui/pointer_router.h"

#include "engine/core/engine.h"
#include "engine/render/scene_walk.h"
#include "engine/ui/overlay.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>

namespace engine {
namespace {

// Checked again before each call, because an earlier handler may have disabled the component; null
// then means the event is dropped.
PointerHandler* HandlerOf(const Ref<Component>& ref) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return FastCast<PointerHandler>(c);
}

// The nearest component at or above `node` for which `wants` is true.
template <class Want>
Component* Nearest(Node* node, Want wants) {
    for (Node* n = node; n; n = n->parent()) {
        for (std::size_t i = 0; i < n->componentCount(); ++i) {
            Component* c = n->component(i);
            // A disabled handler is passed over, so the touch can go to another component on the
            // node or to an ancestor.
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = FastCast<PointerHandler>(c); h && wants(*h)) return c;
        }
    }
    return nullptr;
}

}  // namespace

bool PointerRouter::OverlayOpen(Engine& engine) { return engine.overlayRoot().GetComponentInChildren<Overlay>() != nullptr; }

Node* PointerRouter::Raycast(Engine& engine, Vec2 screen) {
    const Node* best = nullptr;
    const auto visit = [&](const Node& node, const WalkState& state) {
        // Hits overwrite `best` as the walk goes on, so the last one in drawing order, the
        // topmost, wins.
        if (!state.raycasts) return;
        if (state.clip && !state.clip->Contains(screen)) return;
        for (std::size_t i = 0; i < node.componentCount(); ++i) {
            const Component* c = node.component(i);
            if (!c->enabled()) continue;
            const auto* target = FastCast<const RaycastTarget>(c);
            // A node scaled to zero has no inverse transform and so cannot be hit.
            if (!target || state.toScreen.Determinant() == 0) continue;
            if (target->HitLocal(state.toScreen.Inverse().Apply(screen))) {
                best = &node;
                break;
            }
        }
    };
    if (OverlayOpen(engine))
        WalkTree(engine, engine.overlayRoot(), visit);
    else
        WalkScene(engine, visit);
    return const_cast<Node*>(best);
}

bool PointInsideNode(Engine& engine, const Node& node, Vec2 screen) {
    std::optional<Rect> local = UiRect(node);
    // Without a UI rectangle, the first component that reports bounds decides the area.
    for (std::size_t i = 0; !local && i < node.componentCount(); ++i) local = node.component(i)->LocalBounds();
    if (!local) return false;
    const Affine2D m = NodeToScreen(engine, node);
    if (m.Determinant() == 0) return false;
    return local->Contains(m.Inverse().Apply(screen));
}

// The pointer goes stale once gestures_ grows or is erased from, so look it up again after calling
// handlers.
PointerRouter::Gesture* PointerRouter::Find(int finger) {
    for (auto& g : gestures_)
        if (g.finger == finger) return &g;
    return nullptr;
}

void PointerRouter::Began(Engine& engine, int finger, Vec2 position) {
    if (Gesture* old = Find(finger)) {  // a lost "up": close the old gesture quietly
        if (auto* h = HandlerOf(old->press)) h->OnPointerCancel();
        std::erase_if(gestures_, [&](const Gesture& g) { return g.finger == finger; });
    }
    Node* hit = Raycast(engine, position);
    if (!hit && !OverlayOpen(engine)) return;
    // Marked before the test for a hit: with an overlay open, even a touch that lands on nothing
    // counts as over the UI.
    engine.input().MarkOverUI(finger);
    if (!hit) return;
    Gesture g;
    g.finger = finger;
    g.start = g.last = position;
    g.press = Nearest(hit, [](const PointerHandler& h) { return h.HandlesPress(); });
    g.drag = Nearest(hit, [](const PointerHandler& h) { return h.HandlesDrag(); });
    if (!g.press && !g.drag) return;
    // Stored before OnPointerDown runs, so the gesture is already in place whatever that handler
    // does.
    gestures_.push_back(g);
    if (auto* h = HandlerOf(g.press)) h->OnPointerDown({finger, position, position, {}, {}});
}

void PointerRouter::Route(Engine& engine) {
    // An open overlay takes the back key too: the game beneath must not resume under a video.
    if (OverlayOpen(engine)) engine.input().GiveBackToOverlays();
    // Copies: handlers may open screens or panels while we walk the touches.
    const std::vector<Touch> touches = engine.input().touches();
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            Began(engine, t.fingerId, t.position);
            continue;
        }
        Gesture* g = Find(t.fingerId);
        if (!g) continue;
        if (t.phase == TouchPhase::Stationary) continue;
        const Gesture current = *g;  // handlers may start new gestures and move the vector
        PointerEvent ev{t.fingerId, t.position, current.start, t.position - current.last, t.velocity};
        bool dragging = current.dragging;
        Ref<Component> press = current.press;
        // An Ended touch passes through here too, so one last long move can begin and end a drag
        // in the same frame.
        if (t.position != current.last) {
            if (!dragging) {
                // Measured from the press point, not the last frame: three steps of 5 pixels in
                // one direction make 15 and pass a threshold of 12.
                const bool farEnough = (t.position - current.start).Length() >= dragThreshold_;
                if (farEnough && HandlerOf(current.drag)) {
                    dragging = true;
                    // A component that takes both keeps its press during the drag; any other
                    // pressed component loses it, so letting go after a scroll is no click.
                    if (press.get() != current.drag.get()) {
                        if (auto* h = HandlerOf(press)) h->OnPointerCancel();
                        press.reset();
                    }
                    PointerEvent begin = ev;
                    // The first drag event carries the whole way from the press point, so position
                    // minus delta gives back where the touch began. ScrollRect::OnBeginDrag relies
                    // on this.
                    begin.delta = t.position - current.start;
                    if (auto* h = HandlerOf(current.drag)) h->OnBeginDrag(begin);
                    if (auto* h = HandlerOf(current.drag)) h->OnDrag(begin);
                } else if (auto* h = HandlerOf(press)) {
                    h->OnPointerMove(ev, PointInsideNode(engine, press->node(), t.position));
                }
            } else if (auto* h = HandlerOf(current.drag)) {
                h->OnDrag(ev);
            }
        }
        if (t.phase == TouchPhase::Ended) {
            if (dragging)
                if (auto* h = HandlerOf(current.drag)) h->OnEndDrag(ev);
            if (auto* h = HandlerOf(press)) h->OnPointerUp(ev, PointInsideNode(engine, press->node(), t.position));
            std::erase_if(gestures_, [&](const Gesture& x) { return x.finger == t.fingerId; });
            continue;
        }
        // Searched for again because `g` may no longer be valid after the handlers ran.
        if (Gesture* again = Find(t.fingerId)) {
            again->last = t.position;
            again->dragging = dragging;
            again->press = press;
        }
    }
    // Fingers the input no longer has (the engine dropped them) end without a click.
    std::erase_if(gestures_, [&](const Gesture& g) {
        const bool present = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == g.finger; });
        if (!present)
            if (auto* h = HandlerOf(g.press)) h->OnPointerCancel();
        return !present;
    });
}

}  // namespace engine
