#pragma once
#include "platform/content/content_cache.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace content {

/// Writes verified files of one deck into the cache on a helper thread, so the transfers go
/// on while a file is written. `Finish` waits for every file handed over.
class StoreQueue {
public:
    StoreQueue(ContentCache& cache, std::string key);
    ~StoreQueue();
    StoreQueue(const StoreQueue&) = delete;
    StoreQueue& operator=(const StoreQueue&) = delete;

    /// Hands over the verified bytes of `file`, tagged with `index` for the report.
    void Add(std::size_t index, const CatalogFile& file, std::string bytes);
    /// Waits for the writes; the files that could not be written, as (index, reason).
    std::vector<std::pair<std::size_t, std::string>> Finish();

private:
    struct Item {
        std::size_t index;
        const CatalogFile* file;
        std::string bytes;
    };
    void Run();

    ContentCache& cache_;
    std::string key_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Item> items_;
    bool closed_ = false;
    std::vector<std::pair<std::size_t, std::string>> failures_;
    std::thread thread_;
};

}  // namespace content
