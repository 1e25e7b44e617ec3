#pragma once
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Node;
class Engine;
class Routine;

/// Behaviour attached to a node. Lifecycle, all on the main thread:
/// Awake (once, when the node is first active in the hierarchy), OnEnable / OnDisable (each
/// time it becomes active and enabled / stops being so), Start (once, before its first
/// Update), Update (every frame while active and enabled), OnDestroy (once, at the end of the
/// frame in which its node was destroyed).
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&);
    Component& operator=(const Component&) = delete;

    Node& node() const { return *node_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on a node that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait, and dies
    /// when the component is disabled or destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    /// Calls `fn` after `seconds` of scaled time. Not cancelled when the component turns
    /// inactive; cancelled when it is destroyed.
    void Invoke(float seconds, std::function<void()> fn);
    void CancelInvokes();

    /// Type name for dumps: the class name without namespace.
    std::string TypeName() const;
    /// Public state the automation driver's `dump` shows.
    virtual void ExposeState(nlohmann::json& state) const;
    /// The text the node shows, when this component is a label.
    virtual std::optional<std::string> DisplayText() const { return std::nullopt; }
    /// Extent in the node's own units, when the component has one (sprite, collider, UI rect).
    virtual std::optional<Rect> LocalBounds() const { return std::nullopt; }
    /// A copy for `Node::Clone`; components that cannot be copied return null and are left out.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    const Liveness& liveness() const { return liveness_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Engine;
    void Attach(Node& node) { node_ = &node; }
    void RefreshActive();  // sends OnEnable / OnDisable when the effective state changed
    void RunDestroy();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable sent and not yet OnDisable
    bool destroyed_ = false;
    Liveness liveness_;
};

/// Gives a component a copying `Clone` for free.
template <class Derived>
class CloneableComponent : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
