/*
 * Runs queued jobs on a fixed set of threads. Submit queues a job and wakes a worker in Run, which
 * takes it, runs it unlocked and then reports through idle_ and the jobDone_ hook. The queue,
 * busy_, stopping_ and the hook are touched only under mutex_.
 */
#include "engine/core/worker_pool.h"

#include "engine/core/log.h"

#include <exception>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace engine {

WorkerPool::WorkerPool(unsigned threads, const char* name) {
    for (unsigned i = 0; i < threads; ++i)
        threads_.emplace_back([this, name] {
#if defined(__linux__)
            pthread_setname_np(pthread_self(), name);
#else
            (void)name;
#endif
            Run();
        });
}

// Jobs still queued run before the joins return, as Run leaves only when the queue is empty.
WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::SetJobDone(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    jobDone_ = std::move(hook);
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    // A running job counts as busy, so calling this from a job would never return.
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping and drained
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Raised in the same locked step as the pop, or WaitIdle could see an empty queue
            // while a job is in hand.
            ++busy_;
        }
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("background job failed: ") + e.what());
        } catch (...) {
            Log::Error("background job failed with an unknown exception");
        }
        std::function<void()> done;
        {
            std::lock_guard lock(mutex_);
            --busy_;
            if (jobs_.empty() && busy_ == 0) idle_.notify_all();
            done = jobDone_;
        }
        // Called without the lock, so the hook may call Submit.
        if (done) done();
    }
}

}  // namespace engine
