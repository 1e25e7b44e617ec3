/*
 * Collects callbacks under a lock and runs them in batches outside it, so a callback can post
 * again without deadlock.
 */
#include "engine/core/main_loop_queue.h"

namespace engine {

void MainLoopQueue::Post(std::function<void()> callback) {
    std::function<void()> waker;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(callback));
        waker = waker_;
    }
    // Calls a copy with the lock released, so the waker may use the queue itself.
    if (waker) waker();
}

void MainLoopQueue::SetWaker(std::function<void()> waker) {
    std::lock_guard lock(mutex_);
    waker_ = std::move(waker);
}

void MainLoopQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& callback : batch) callback();
}

bool MainLoopQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace engine
