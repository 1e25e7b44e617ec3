#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Callbacks handed over by other threads (SDK callbacks, download completions); they run on
/// the main thread at the start of the next frame, in the order they were posted.
class MainLoopQueue {
public:
    void Post(std::function<void()> callback);
    /// Runs everything posted so far; callbacks posted while draining wait for the next frame.
    void Drain();
    bool Empty() const;
    /// Called (on the posting thread) after each post, to wake a main loop that sleeps.
    void SetWaker(std::function<void()> waker);

private:
    mutable std::mutex mutex_;
    std::function<void()> waker_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
