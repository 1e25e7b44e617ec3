#pragma once
#include <condition_variable>
#include <mutex>

namespace engine {

/// Lets the main loop wait out the rest of a frame while other threads can cut the wait short
/// when their work lands (a finished background job, a callback handed over), so that a
/// routine waiting for that work goes on at once instead of a frame later.
class LoopWake {
public:
    /// Any thread: the waiting loop (or the next wait) returns now.
    void Notify();
    /// Forgets the notices so far; the loop calls it before it looks at the work.
    void Reset();
    /// Waits up to `seconds`; true when a notice came since the last `Reset` (perhaps before
    /// the wait began), false when the time ran out.
    bool WaitFor(double seconds);

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool notified_ = false;
};

}  // namespace engine
