/*
 * Keeps a tree of nodes in step as it is edited, and runs its components each frame. Edits mark
 * cached world values stale, advance the visual stamp and, where activity may change, pass the new
 * state down the subtree. World placement is worked out only when asked for, from the parent
 * downwards. Components are told to refresh their active state only if the topmost node is a scene
 * root, so a subtree can be built detached and come to life when it is attached.
 */
#include "engine/scene/node.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// One unsynchronised counter for all nodes: a change in any tree moves it, and nodes must be
// changed from one thread at a time.
std::uint64_t visualStamp = 1;
}

std::uint64_t Node::VisualStamp() { return visualStamp; }
void Node::TouchVisual() { ++visualStamp; }

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children go first, then our components, in reverse order of creation.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    TouchVisual();
    RefreshHierarchy();
}

// A detached subtree, or a screen whose builder is still running, has no marked root on top, so
// its components stay asleep.
static bool InLiveTree(const Node* n) {
    while (n->parent()) n = n->parent();
    return n->isSceneRoot();
}

void Node::RefreshHierarchy() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    activeInHierarchy_ = activeSelf_ && parentActive;
    if (InLiveTree(this)) {
        // Goes by index because a waking component may add another to this same list, which would
        // invalidate iterators.
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshActive();
    }
    // A child may move itself elsewhere while it wakes (a long-lived object leaving its
    // screen): go through the children as they were, so no sibling is skipped.
    if (children_.empty()) return;
    // Ref turns null if a sibling's wake-up destroyed the child, and the parent check below passes
    // over one that moved away; its move has refreshed it already.
    std::vector<Ref<Node>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(child.get());
    for (const Ref<Node>& child : children)
        if (Node* c = child.get(); c && c->parent_ == this) c->RefreshHierarchy();
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    Node& ref = *child;
    child->parent_ = this;
    child->InvalidateWorld();
    children_.push_back(std::move(child));
    TouchVisual();
    // Comes last, when the child is linked both ways, because components woken here may look round
    // the tree.
    ref.RefreshHierarchy();
    return ref;
}

Node& Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// Returns null if `child` is not a direct child. Active flags are left as they were and components
// are not told, which lets SetParent move a live node without switching it off and on.
std::unique_ptr<Node> Node::DetachChild(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    owned->InvalidateWorld();
    TouchVisual();
    return owned;
}

void Node::SetParent(Node& newParent, bool keepWorld) {
    if (&newParent == parent_ || &newParent == this) return;
    // A node placed under its own descendant would close a loop: the subtree would own itself and
    // every walk up to the root would run forever.
    for (const Node* p = &newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant '" + newParent.name() + "'");
            return;
        }
    // Read before detaching, which cuts off the old parent's share of the placement.
    const Affine2D world = WorldMatrix();
    const float worldZ = position().z;
    std::unique_ptr<Node> owned;
    if (parent_) {
        owned = parent_->DetachChild(*this);
    } else {
        Log::Error("SetParent: '" + name_ + "' has no parent that owns it; use AddChild");
        return;
    }
    owned->parent_ = &newParent;
    newParent.children_.push_back(std::move(owned));
    if (keepWorld) {
        // Solves newParent * local = old world. With the new parent at (10, 0) and scale 2, an
        // unscaled node at world (14, 0) gets local position (2, 0) and scale 0.5.
        const Affine2D local = newParent.WorldMatrix().Inverse() * world;
        localPosition_ = {local.tx, local.ty, worldZ - newParent.position().z};
        localRotation_ = std::atan2(local.b, local.a) * 180.0f / 3.14159265358979323846f;
        const float sx = std::sqrt(local.a * local.a + local.b * local.b);
        const float det = local.Determinant();
        // The determinant is sx * sy, so the division keeps the sign of a mirrored node. Scale
        // (-1, 1) comes back as a 180 degree turn with scale (1, -1), which is the same map. Shear
        // does not fit into an angle and two scales and is dropped.
        const float sy = sx == 0 ? 0 : det / sx;
        localScale_ = {sx, sy, localScale_.z};
    }
    InvalidateWorld();
    TouchVisual();
    RefreshHierarchy();
}

std::size_t Node::siblingIndex() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    const std::size_t from = siblingIndex();
    std::unique_ptr<Node> owned = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts the list without this node: in A, B, C, moving A to 1 gives B, A, C. Larger
    // values are cut to the end, which SetAsLastSibling relies on.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    TouchVisual();
}

// An empty path gives this node itself, and empty steps are skipped, so "a//b" equals "a/b". There
// is no backtracking: of two children with the same name only the first is entered, even if the
// rest of the path exists under the second.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (const auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (Node* found = c->FindDescendant(name)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    if (sceneRoot_) return "";
    std::string path = name_;
    // Stops below the scene root, since Find on the root starts with its children.
    for (const Node* p = parent_; p && !p->sceneRoot_; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

bool Node::screenSpace() const {
    for (const Node* n = this; n; n = n->parent_)
        if (n->screenSpace_) return true;
    return false;
}

void Node::SetLocalPosition(Vec3 p) {
    // Writing the same value again leaves the stamp alone, so it does not cause a redraw.
    if (p == localPosition_) return;
    localPosition_ = p;
    InvalidateWorld();
    TouchVisual();
}

void Node::SetLocalRotation(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    InvalidateWorld();
    TouchVisual();
}

void Node::SetLocalScale(Vec3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    InvalidateWorld();
    TouchVisual();
}

Affine2D Node::LocalMatrix() const {
    return Affine2D::FromTRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
}

void Node::InvalidateWorld() {
    if (worldStale_) return;
    worldStale_ = true;
    for (const auto& child : children_) child->InvalidateWorld();
}

void Node::RefreshWorld() const {
    if (!worldStale_) return;
    if (parent_) {
        // Refreshing upwards first means no fresh node sits below a stale one; the early return in
        // InvalidateWorld depends on that.
        parent_->RefreshWorld();
        world_ = parent_->world_ * LocalMatrix();
        // Depth is only added up; a parent's scale or turn does not affect it.
        worldZ_ = parent_->worldZ_ + localPosition_.z;
    } else {
        world_ = LocalMatrix();
        worldZ_ = localPosition_.z;
    }
    worldStale_ = false;
}

Affine2D Node::WorldMatrix() const {
    RefreshWorld();
    return world_;
}

Vec3 Node::position() const {
    RefreshWorld();
    return {world_.tx, world_.ty, worldZ_};
}

void Node::SetPosition(Vec3 world) {
    const Affine2D parentWorld = parent_ ? parent_->WorldMatrix() : Affine2D{};
    // Under a parent with zero scale the inverse is all zero, so the local x and y become 0.
    const Vec2 local = parentWorld.Inverse().Apply(world.xy());
    const float parentZ = parent_ ? parent_->position().z : 0;
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

float Node::rotation() const {
    const Affine2D m = WorldMatrix();
    return std::atan2(m.b, m.a) * 180.0f / 3.14159265358979323846f;
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    component->Attach(*this);
    Component& ref = *component;
    components_.push_back(std::move(component));
    TouchVisual();
    if (InLiveTree(this)) ref.RefreshActive();
}

std::unique_ptr<Node> Node::Clone() const {
    auto copy = std::make_unique<Node>(name_);
    copy->tag_ = tag_;
    copy->activeSelf_ = activeSelf_;
    // The copy has no parent, so its own flag alone decides. The scene root and pending destroy
    // marks are not copied: a cloned screen root is an ordinary subtree.
    copy->activeInHierarchy_ = activeSelf_;
    copy->screenSpace_ = screenSpace_;
    copy->localPosition_ = localPosition_;
    copy->localRotation_ = localRotation_;
    copy->localScale_ = localScale_;
    for (const auto& c : components_) {
        auto cloned = c->Clone();
        // A component that returns null from Clone is left out of the copy.
        if (!cloned) continue;
        // Whatever state the component's Clone carried over, the copy begins its life anew; with
        // `started_` still set, UpdateTree would never call its Start.
        cloned->awoken_ = cloned->started_ = cloned->live_ = cloned->destroyed_ = false;
        cloned->Attach(*copy);
        copy->components_.push_back(std::move(cloned));
    }
    for (const auto& ch : children_) copy->AddChild(ch->Clone());
    return copy;
}

void Node::Destroy() {
    // Queues the node once, however often Destroy is called before the end of the frame.
    if (destroyPending_) return;
    destroyPending_ = true;
    if (Engine* e = Engine::CurrentOrNull())
        e->QueueDestroy(*this);
    else
        Log::Warning("Destroy('" + name_ + "') without a running engine is ignored");
}

// Children before parents and newest component first, the same order as the destructor, but while
// the whole subtree still exists, so hooks can still reach other nodes.
void Node::RunDestroyHooks() {
    for (auto& ch : children_) ch->RunDestroyHooks();
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->RunDestroy();
}

void Node::UpdateTree() {
    if (!activeInHierarchy_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->live_) continue;
        // Start runs once, just before the first Update, and may switch the component off, hence
        // the second check of `live_`.
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            if (!c->live_) continue;
        }
        c->Update();
        // An Update that deactivates this node ends the step for its remaining components and its
        // children.
        if (!activeInHierarchy_) return;
    }
    // By index again: a child appended during the loop still gets its step in this frame.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateTree();
}

std::optional<Rect> Node::WorldRect() const {
    std::optional<Rect> out;
    const Affine2D m = WorldMatrix();
    for (const auto& c : components_) {
        auto local = c->LocalBounds();
        if (!local) continue;
        const Rect r = m.TransformRect(*local);
        if (!out) {
            out = r;
        } else {
            // Rectangles store a width, so the union is taken on edges: x spans 0 to 2 and 5 to 6
            // give x 0 and w 6.
            const float x0 = std::min(out->x, r.x), y0 = std::min(out->y, r.y);
            const float x1 = std::max(out->x + out->w, r.x + r.w), y1 = std::max(out->y + out->h, r.y + r.h);
            out = Rect{x0, y0, x1 - x0, y1 - y0};
        }
    }
    return out;
}

}  // namespace engine
