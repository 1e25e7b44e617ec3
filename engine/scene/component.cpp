/*
 * Runs a component's lifecycle from a few flags. RefreshActive compares the wanted state with
 * live_ and sends the callbacks for the difference, and RunDestroy ends it for good. Routines need
 * a live component, while invokes last until cancelled or destroyed.
 */
#include "engine/scene/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/scene/node.h"

#include <cxxabi.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <typeinfo>

namespace engine {

Component::~Component() = default;

// Only the enabled flag is copied: the copy starts without a node and not yet awoken, so it gets
// its own Awake.
Component::Component(const Component& other) : enabled_(other.enabled_) {}

Engine& Component::engine() const { return Engine::Current(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Node::TouchVisual();
    if (node_) RefreshActive();
}

bool Component::isActiveAndEnabled() const { return live_; }

void Component::RefreshActive() {
    if (destroyed_ || !node_) return;
    const bool nodeActive = node_->activeInHierarchy();
    if (nodeActive && !awoken_) {
        awoken_ = true;
        Awake();
    }
    // Everything is read again because Awake may have disabled or destroyed this component or
    // deactivated its node.
    const bool shouldLive = node_->activeInHierarchy() && enabled_ && awoken_ && !destroyed_;
    if (shouldLive && !live_) {
        // Set before the callback, so OnEnable can start routines and a nested refresh does not
        // send it twice.
        live_ = true;
        OnEnable();
    } else if (!shouldLive && live_) {
        // Cleared first, so a routine started from OnDisable is refused.
        live_ = false;
        StopAllRoutines();
        OnDisable();
    }
}

void Component::RunDestroy() {
    if (destroyed_) return;
    if (live_) {
        live_ = false;
        StopAllRoutines();
        OnDisable();
    }
    // From here RefreshActive returns at once, so nothing can enable the component again.
    destroyed_ = true;
    StopAllRoutines();
    if (Engine* e = Engine::CurrentOrNull()) e->scheduler().Cancel(this);
    // A component whose node was never active got no Awake, and so gets no OnDestroy.
    if (awoken_) OnDestroy();
}

void Component::StartRoutine(Routine routine) {
    if (!live_) {
        Log::Warning("StartRoutine on inactive component " + TypeName() + " of '" +
                     (node_ ? node_->name() : std::string("?")) + "' is ignored");
        return;
    }
    engine().routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::CurrentOrNull()) e->routines().StopAll(this);
}

void Component::Invoke(float seconds, std::function<void()> fn) {
    engine().scheduler().Add(*this, seconds, std::move(fn));
}

void Component::CancelInvokes() {
    if (Engine* e = Engine::CurrentOrNull()) e->scheduler().Cancel(this);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);  // NOLINT: allocated by the ABI with malloc
    const auto colon = name.rfind("::");
    // "engine::BoxCollider2D" becomes "BoxCollider2D".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Component::ExposeState(nlohmann::json&) const {}

}  // namespace engine
