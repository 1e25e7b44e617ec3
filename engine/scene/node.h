#pragma once
#include "engine/scene/component.h"
#include "engine/scene/fast_cast.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// A named object of a screen tree: active flag, tag, 2D transform, components, children.
/// A parent owns its children. Positions are in the parent's frame; `z` is depth only.
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy.
    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    /// Appends `child` keeping its local placement.
    Node& AddChild(std::unique_ptr<Node> child);
    Node& CreateChild(std::string name);
    /// Moves this node under `newParent` (null is not allowed: use a screen root). With
    /// `keepWorld` the world placement stays where it was, otherwise the local values stay.
    void SetParent(Node& newParent, bool keepWorld = true);
    std::size_t siblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }
    /// Takes a child out of this node, handing over ownership.
    std::unique_ptr<Node> DetachChild(Node& child);

    /// Finds a descendant by a path of exact names ("SafeArea/Encabezado/Booster_Lupa"),
    /// inactive nodes included. Null when any step is missing.
    Node* Find(std::string_view path) const;
    /// First descendant (depth first) with this name, inactive ones included.
    Node* FindDescendant(std::string_view name) const;
    /// Names from the top of the screen down, as `Find` on the screen takes them.
    std::string Path() const;
    bool isSceneRoot() const { return sceneRoot_; }
    void MarkSceneRoot() { sceneRoot_ = true; }
    /// Coordinates of this subtree are canvas pixels rather than game-camera world units.
    bool screenSpace() const;
    void SetScreenSpace(bool screenSpace) { screenSpace_ = screenSpace; }

    // Transform.
    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }  ///< degrees about z, counter-clockwise
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);
    Affine2D LocalMatrix() const;
    /// Kept from the last call until this node or one above it moves.
    Affine2D WorldMatrix() const;
    Vec3 position() const;  ///< world position (z: summed depth)
    void SetPosition(Vec3 world);
    float rotation() const;  ///< world rotation in degrees, read from the matrix
    /// Turns the node about the world z axis through its own position.
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = FastCast<T>(c.get())) return t;
        return nullptr;
    }
    /// Components of type T in this subtree, depth first in layout order; active nodes only
    /// unless `includeInactive`.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component* component(std::size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

    /// A deep copy of this subtree (name, tag, flags, transform, copyable components), detached.
    std::unique_ptr<Node> Clone() const;
    /// Destroys the node and its subtree at the end of the frame.
    void Destroy();
    bool destroyPending() const { return destroyPending_; }

    /// Bounding box of the node's own components in world units (its root's space).
    std::optional<Rect> WorldRect() const;

    const Liveness& liveness() const { return liveness_; }

    /// Bumped by every change a frame would show; the renderer skips frames that change nothing.
    static std::uint64_t VisualStamp();
    static void TouchVisual();

private:
    friend class Engine;
    friend class ScreenManager;
    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshHierarchy();  // recompute activeInHierarchy and tell components
    void RunDestroyHooks();
    void UpdateTree();  // one frame step of this subtree
    void InvalidateWorld();  // this subtree moved: its world values are worked out again
    void RefreshWorld() const;
    template <class T>
    void Collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = FastCast<T>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->Collect<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool sceneRoot_ = false;
    bool screenSpace_ = false;
    bool destroyPending_ = false;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    // World values cached from the last query. A stale node has only stale nodes below it,
    // so marking a subtree stops at the first node that already is.
    mutable Affine2D world_;
    mutable float worldZ_ = 0;
    mutable bool worldStale_ = true;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Liveness liveness_;
};

}  // namespace engine
