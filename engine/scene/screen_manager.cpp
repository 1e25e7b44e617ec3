/*
 * Switches between registered screens and builds subtrees from templates. Load, and a background
 * load once it is allowed to activate, only leave a name in `pending_`; ApplyPending does the
 * switch later, so a screen is not torn down while its own code is asking for the next one. A
 * newer request replaces the one waiting in its slot.
 */
#include "engine/scene/screen_manager.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <utility>

namespace engine {

void ScreenManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

void ScreenManager::Load(const std::string& name) {
    if (!Has(name)) {
        Log::Error("cannot load screen '" + name + "': no screen of that name is registered");
        return;
    }
    pending_ = name;
    // Otherwise ApplyPending would mark an earlier background load as done when this other screen
    // opens.
    pendingOp_.reset();
}

std::shared_ptr<LoadOperation> ScreenManager::LoadAsync(const std::string& name) {
    auto op = std::make_shared<LoadOperation>();
    op->screen = name;
    if (!Has(name)) {
        Log::Error("cannot load screen '" + name + "': no screen of that name is registered");
        return op;  // never progresses
    }
    loading_ = op;
    return op;
}

void ScreenManager::StepLoads() {
    if (!loading_) return;
    // The build itself is quick; the ramp lets a progress bar show something meaningful.
    loading_->progress = std::min(0.9f, loading_->progress + 0.3f);
    if (loading_->progress >= 0.9f && loading_->allowSceneActivation) {
        pending_ = loading_->screen;
        pendingOp_ = loading_;
        loading_.reset();
    }
}

void ScreenManager::ApplyPending() {
    if (pending_.empty()) return;
    // Emptied before Open, so that a Load called from a builder or an `opened` handler survives
    // for the next ApplyPending.
    const std::string name = std::exchange(pending_, {});
    auto op = std::exchange(pendingOp_, {});
    Open(name);
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
}

void ScreenManager::CloseCurrent() {
    if (!current_) return;
    current_->RunDestroyHooks();
    current_.reset();
    currentName_.clear();
}

void ScreenManager::Open(const std::string& name) {
    CloseCurrent();
    auto root = std::make_unique<Node>(name);
    // Load and LoadAsync have checked the name, so at() finds it. The root is marked only after
    // the build, which keeps components asleep until RefreshHierarchy, when `current_` already
    // points to the new tree.
    builders_.at(name)(*root);
    root->MarkSceneRoot();
    current_ = std::move(root);
    currentName_ = name;
    Node::TouchVisual();
    current_->RefreshHierarchy();
    opened.Raise(name);
}

void Templates::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

std::unique_ptr<Node> Templates::Instantiate(const std::string& name) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("missing template '" + name + "': nothing is registered under that resource name");
        return nullptr;
    }
    return it->second();
}

}  // namespace engine
