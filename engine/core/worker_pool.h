#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A small pool for background work (file loads, image decoding, HTTP). The headless frame
/// waits for it to go idle, so runs are reproducible.
class WorkerPool {
public:
    /// `name` names the threads (at most 15 characters), for profilers and `./dev perf`.
    explicit WorkerPool(unsigned threads = 4, const char* name = "worker");
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Submit(std::function<void()> job);
    /// Blocks until no job is queued or running.
    void WaitIdle();
    /// Called on the worker after each job, once its effects are visible to other threads
    /// (the main loop cuts its frame wait short for it).
    void SetJobDone(std::function<void()> hook);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    unsigned busy_ = 0;
    bool stopping_ = false;
    std::function<void()> jobDone_;
    std::vector<std::thread> threads_;
};

}  // namespace engine
