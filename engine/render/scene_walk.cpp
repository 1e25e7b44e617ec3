#include "engine/render/scene_walk.h"

#include "engine/core/engine.h"
#include "engine/render/drawable.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What a component is to the walk: a CanvasGroup, a RectMask, a Drawable, or none of them.
// A class always gives the same answers at the same offsets, so each class is looked at once,
// and one lookup answers the three questions the walk asks of every component.
struct Roles {
    const CanvasGroup* group = nullptr;
    const RectMask* mask = nullptr;
    const Drawable* drawable = nullptr;
};

constexpr std::ptrdiff_t kNot = PTRDIFF_MIN;

struct Offsets {
    std::ptrdiff_t group = kNot, mask = kNot, drawable = kNot;
};

// Where a component of class `type` is each of the three, if it is (worked out once per class).
[[gnu::noinline]] Offsets OffsetsOf(const Component* c, const std::type_info* type) {
    thread_local std::unordered_map<const std::type_info*, Offsets> known;
    auto it = known.find(type);
    if (it == known.end()) {
        const auto address = reinterpret_cast<std::uintptr_t>(c);
        const auto offset = [&](const void* cast) {
            return cast ? static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(cast) - address) : kNot;
        };
        it = known.emplace(type, Offsets{offset(dynamic_cast<const CanvasGroup*>(c)), offset(dynamic_cast<const RectMask*>(c)),
                                         offset(dynamic_cast<const Drawable*>(c))})
                 .first;
    }
    return it->second;
}

Roles RolesOf(const Component* c) {
    // In front of every class seen, the last one seen at each of a few places picked by the
    // class's address: a scene has a few dozen classes.
    struct Recent {
        const std::type_info* type = nullptr;
        Offsets offsets;
    };
    thread_local std::array<Recent, 64> recent;
    const std::type_info* type = &typeid(*c);
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
    if (slot.type != type) slot = {type, OffsetsOf(c, type)};
    const auto address = reinterpret_cast<std::uintptr_t>(c);
    const auto at = [&](std::ptrdiff_t offset) { return address + static_cast<std::uintptr_t>(offset); };
    const Offsets& o = slot.offsets;
    Roles roles;
    if (o.group != kNot) roles.group = reinterpret_cast<const CanvasGroup*>(at(o.group));
    if (o.mask != kNot) roles.mask = reinterpret_cast<const RectMask*>(at(o.mask));
    if (o.drawable != kNot) roles.drawable = reinterpret_cast<const Drawable*>(at(o.drawable));
    return roles;
}

// Calls `visit(node, state, drawables)` for every active node below and at `node`, with the
// node's enabled drawables in component order (`drawables` is scratch space the walk shares).
template <class Visit>
void Walk(const Node& node, const WalkState& parent, const Affine2D& camera, std::vector<const Drawable*>& drawables,
          const Visit& visit) {
    if (!node.activeInHierarchy()) return;
    WalkState state = parent;
    state.world = parent.world * node.LocalMatrix();
    state.screenSpace = parent.screenSpace || node.screenSpace();
    state.toScreen = state.screenSpace ? state.world : camera * state.world;
    const std::size_t first = drawables.size();
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        const Component* c = node.component(i);
        if (!c->enabled()) continue;
        const Roles roles = RolesOf(c);
        if (roles.group) {
            state.alpha *= roles.group->alpha();
            if (!roles.group->blocksRaycasts()) state.raycasts = false;
        } else if (roles.mask) {
            if (auto local = roles.mask->LocalBounds()) state.clip = Intersect(state.clip, state.toScreen.TransformRect(*local));
        }
        if (roles.drawable) drawables.push_back(roles.drawable);
    }
    visit(node, state, std::span<const Drawable* const>(drawables.data() + first, drawables.size() - first));
    drawables.resize(first);
    for (std::size_t i = 0; i < node.childCount(); ++i) Walk(*node.child(i), state, camera, drawables, visit);
}

template <class Visit>
void WalkRoots(Engine& engine, std::span<Node* const> roots, const Visit& visit) {
    const Affine2D camera = engine.camera().WorldToScreenMatrix();
    std::vector<const Drawable*> drawables;
    for (const Node* root : roots) Walk(*root, WalkState{}, camera, drawables, visit);
}

}  // namespace

void WalkTree(Engine& engine, const Node& root, const std::function<void(const Node&, const WalkState&)>& visit) {
    Node* const roots[] = {const_cast<Node*>(&root)};
    WalkRoots(engine, roots, [&](const Node& node, const WalkState& state, std::span<const Drawable* const>) { visit(node, state); });
}

void WalkScene(Engine& engine, const std::function<void(const Node&, const WalkState&)>& visit) {
    WalkRoots(engine, engine.Roots(), [&](const Node& node, const WalkState& state, std::span<const Drawable* const>) { visit(node, state); });
}

void WalkDrawables(Engine& engine, const std::function<void(const Drawable&, const WalkState&)>& draw) {
    WalkRoots(engine, engine.Roots(), [&](const Node&, const WalkState& state, std::span<const Drawable* const> drawables) {
        for (const Drawable* d : drawables) draw(*d, state);
    });
}

Affine2D NodeToScreen(Engine& engine, const Node& node) {
    const Affine2D world = node.WorldMatrix();
    return node.screenSpace() ? world : engine.camera().WorldToScreenMatrix() * world;
}

}  // namespace engine
