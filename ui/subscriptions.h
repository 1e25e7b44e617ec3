#pragma once
#include "engine/core/event.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

/// The listeners a component holds on other objects' events (a controller on its panels'),
/// kept as a member. Each one ends by itself when either side goes: when the source (the
/// node or component that owns the event) is destroyed the event goes with it, and when the
/// holder is destroyed this object takes its listeners off the events still alive. A copy
/// (a cloned template) starts empty.
///
///     subscriptions_.Add(pausa, pausa.onContinuar, [this] { Continuar(); });
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    /// Calls `fn` each time `event`, a member of `source`, is raised.
    template <class Source, class... Args, class Fn>
    void Add(const Source& source, engine::Event<Args...>& event, Fn fn) {
        std::weak_ptr<void> holder = alive_;
        const auto token = event.Add([holder, fn = std::move(fn)](Args... args) {
            if (!holder.expired()) fn(args...);
        });
        entries_.push_back({source.liveness().Watch(), [&event, token] { event.Remove(token); }});
    }
    /// Ends every listener now.
    void Clear() {
        for (auto& e : entries_)
            if (!e.sourceAlive.expired()) e.remove();
        entries_.clear();
    }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<void> sourceAlive;
        std::function<void()> remove;
    };
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<Entry> entries_;
};

}  // namespace ui
