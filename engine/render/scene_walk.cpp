#include "engine/render/scene_walk.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"

#include <algorithm>

namespace engine {
namespace {

using Visit = std::function<void(const Node&, const WalkState&)>;

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(const Node& node, const WalkState& parent, const Affine2D& camera, const Visit& visit) {
    if (!node.activeInHierarchy()) return;
    WalkState state = parent;
    state.world = parent.world * node.LocalMatrix();
    state.screenSpace = parent.screenSpace || node.screenSpace();
    state.toScreen = state.screenSpace ? state.world : camera * state.world;
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        const Component* c = node.component(i);
        if (!c->enabled()) continue;
        if (const auto* group = FastCast<const CanvasGroup>(c)) {
            state.alpha *= group->alpha();
            if (!group->blocksRaycasts()) state.raycasts = false;
        } else if (const auto* mask = FastCast<const RectMask>(c)) {
            if (auto local = mask->LocalBounds()) state.clip = Intersect(state.clip, state.toScreen.TransformRect(*local));
        }
    }
    visit(node, state);
    for (std::size_t i = 0; i < node.childCount(); ++i) Walk(*node.child(i), state, camera, visit);
}

}  // namespace

void WalkTree(Engine& engine, const Node& root, const Visit& visit) {
    const Affine2D camera = engine.camera().WorldToScreenMatrix();
    Walk(root, WalkState{}, camera, visit);
}

void WalkScene(Engine& engine, const Visit& visit) {
    for (Node* root : engine.Roots()) WalkTree(engine, *root, visit);
}

Affine2D NodeToScreen(Engine& engine, const Node& node) {
    const Affine2D world = node.WorldMatrix();
    return node.screenSpace() ? world : engine.camera().WorldToScreenMatrix() * world;
}

}  // namespace engine
