#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

/// Delayed calls in scaled time, each tied to the component that asked for it: the call is
/// dropped once that component is destroyed, but not when it is merely inactive.
class Scheduler {
public:
    void Add(const Component& owner, double delaySeconds, std::function<void()> fn);
    void Cancel(const Component* owner);
    /// Runs, in due order, every call due at `scaledNow` (calls added meanwhile wait for the next step).
    void Step(double scaledNow);
    std::size_t Pending() const { return calls_.size(); }
    /// Scaled seconds from the last step until the first call is due (infinity: none waits).
    double SecondsToNext() const;
    void SetNow(double scaledNow) { now_ = scaledNow; }

private:
    struct Call {
        double due;
        std::uint64_t order;
        const Component* owner;
        std::weak_ptr<void> alive;
        std::function<void()> fn;
    };
    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
};

}  // namespace engine
