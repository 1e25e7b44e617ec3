/*
 * Holds delayed calls with an absolute due time; Step moves the due ones out of the list before
 * running them, so a call may Add or Cancel without disturbing the loop.
 */
#include "engine/core/scheduler.h"

#include "engine/scene/component.h"

#include <algorithm>
#include <limits>

namespace engine {

void Scheduler::Add(const Component& owner, double delaySeconds, std::function<void()> fn) {
    // Negative delays count as 0, and the order number makes calls with equal due times run in the
    // order added.
    calls_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, &owner, owner.liveness().Watch(), std::move(fn)});
}

void Scheduler::Cancel(const Component* owner) {
    std::erase_if(calls_, [owner](const Call& c) { return c.owner == owner; });
}

double Scheduler::SecondsToNext() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Call& c : calls_)
        if (!c.alive.expired()) next = std::min(next, std::max(0.0, c.due - now_));
    return next;
}

void Scheduler::Step(double scaledNow) {
    now_ = scaledNow;
    constexpr double kEpsilon = 1e-9;
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= scaledNow + kEpsilon) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Checked right before each call, since an earlier one may have destroyed this owner.
    for (auto& call : due)
        if (!call.alive.expired()) call.fn();
}

}  // namespace engine
