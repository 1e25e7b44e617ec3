/*
 * Keeps a notice as a flag under the mutex, so it is not lost when no thread is waiting yet.
 */
#include "engine/core/loop_wake.h"

#include <chrono>

namespace engine {

void LoopWake::Notify() {
    {
        std::lock_guard lock(mutex_);
        notified_ = true;
    }
    cv_.notify_one();
}

void LoopWake::Reset() {
    std::lock_guard lock(mutex_);
    notified_ = false;
}

bool LoopWake::WaitFor(double seconds) {
    std::unique_lock lock(mutex_);
    if (seconds <= 0) return notified_;
    // The predicate keeps spurious wake-ups from ending the wait.
    return cv_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return notified_; });
}

}  // namespace engine
