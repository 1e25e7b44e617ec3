#pragma once
#include "engine/core/event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Node;

/// A screen load started in the background: `progress` climbs to 0.9 and holds there while
/// `allowSceneActivation` is false; once allowed, the screen opens at the end of a frame and
/// `progress` becomes 1 and `isDone` true.
struct LoadOperation {
    std::string screen;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

/// Screens registered by name. `Load` replaces the open screen at the end of the frame.
class ScreenManager {
public:
    using Builder = std::function<void(Node& root)>;

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }

    /// Opens `name` at the end of this frame; an unknown name is logged and nothing changes.
    void Load(const std::string& name);
    std::shared_ptr<LoadOperation> LoadAsync(const std::string& name);

    const std::string& currentName() const { return currentName_; }
    Node* currentRoot() const { return current_.get(); }
    bool switchPending() const { return !pending_.empty(); }
    /// A switch or a background load is under way.
    bool busy() const { return !pending_.empty() || loading_ != nullptr; }

    /// Raised after a screen opened, with its name.
    Event<const std::string&> opened;

    // Frame hooks, called by the engine.
    void StepLoads();
    void ApplyPending();
    void CloseCurrent();

private:
    void Open(const std::string& name);

    std::map<std::string, Builder> builders_;
    std::unique_ptr<Node> current_;
    std::string currentName_;
    std::string pending_;
    std::shared_ptr<LoadOperation> pendingOp_;
    std::shared_ptr<LoadOperation> loading_;
};

/// Templates ("prefabs"): functions registered by resource name that build a detached subtree.
class Templates {
public:
    using Builder = std::function<std::unique_ptr<Node>()>;

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    /// A new subtree, or null (logged, naming the template) when the name is unknown.
    std::unique_ptr<Node> Instantiate(const std::string& name) const;

private:
    std::map<std::string, Builder> builders_;
};

}  // namespace engine
