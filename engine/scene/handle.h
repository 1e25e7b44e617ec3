#pragma once
#include <memory>

namespace engine {

/// A liveness token: objects that outside references may outlive carry one, and `Ref`
/// checks it before every use.
class Liveness {
public:
    std::weak_ptr<void> Watch() const { return token_; }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

/// A checked reference to a node or component that may be destroyed while it is held
/// (a routine holding a card, a delayed call on a board). `get()` is null once the target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target_(target), alive_(target ? target->liveness().Watch() : std::weak_ptr<void>{}) {}  // NOLINT

    T* get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Ref(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> alive_;
};

}  // namespace engine
