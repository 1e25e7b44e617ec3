#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// A multicast notification. Listeners may be added or removed at any time, also from inside
/// a listener while the event is being raised; a removed listener is not called again.
/// Raising an event nobody listens to does nothing.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Listener listener) {
        const Token token = ++lastToken_;
        listeners_->push_back({token, std::make_shared<Listener>(std::move(listener))});
        return token;
    }

    void Remove(Token token) {
        auto& list = *listeners_;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->token == token) {
                list.erase(it);
                return;
            }
        }
    }

    bool HasListeners() const { return !listeners_->empty(); }
    std::size_t ListenerCount() const { return listeners_->size(); }
    void Clear() { listeners_->clear(); }

    void Raise(Args... args) const {
        if (listeners_->empty()) return;
        // Work on a snapshot, and skip entries removed during the raise.
        const auto keepAlive = listeners_;
        const auto snapshot = *listeners_;
        for (const auto& entry : snapshot) {
            if (!Contains(entry.token)) continue;
            const auto fn = entry.fn;
            (*fn)(args...);
        }
    }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Listener> fn;
    };
    bool Contains(Token token) const {
        for (const auto& e : *listeners_)
            if (e.token == token) return true;
        return false;
    }

    std::shared_ptr<std::vector<Entry>> listeners_ = std::make_shared<std::vector<Entry>>();
    Token lastToken_ = 0;
};

}  // namespace engine
