/*
 * Moves cache writes off the calling thread: `Add` queues files, one worker stores them in order,
 * and `Finish` closes the queue and joins the worker.
 */
#include "platform/content/store_queue.h"

namespace content {

StoreQueue::StoreQueue(ContentCache& cache, std::string key)
    : cache_(cache), key_(std::move(key)), thread_([this] { Run(); }) {}

StoreQueue::~StoreQueue() { Finish(); }

void StoreQueue::Add(std::size_t index, const CatalogFile& file, std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        // Only the address of `file` is kept, so the entry must outlive its write.
        items_.push_back({index, &file, std::move(bytes)});
    }
    wake_.notify_one();
}

std::vector<std::pair<std::size_t, std::string>> StoreQueue::Finish() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    return failures_;
}

void StoreQueue::Run() {
    for (;;) {
        Item item;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closed_ || !items_.empty(); });
            // Closing drops no work: the worker leaves only once the queue is empty.
            if (items_.empty()) return;
            item = std::move(items_.front());
            items_.pop_front();
        }
        // Runs outside the lock, so `Add` does not wait for the write.
        if (auto error = cache_.Store(key_, *item.file, item.bytes)) {
            std::lock_guard lock(mutex_);
            failures_.emplace_back(item.index, *error);
        }
    }
}

}  // namespace content
