#pragma once
#include "platform/content/catalog.h"
#include "platform/content/content_cache.h"
#include "platform/content/http_fetcher.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace content {

/// Fetches the files of `deck` that are not in `cache` from `host` (BASE/KEY/NAME), a few at
/// a time, checks each against its size and SHA-256 and keeps only those that match. Returns
/// nothing when the deck is complete, else the phrase for the first failing file in
/// catalogue order ("01.png: el servidor respondió HTTP 404"), and its kind in `kind` (when
/// given). Adds the size of every file it verified to `verifiedBytes` (when given) as it
/// goes. Runs on a worker thread.
std::optional<std::string> DownloadDeck(ContentCache& cache, const std::string& host, const FetchLimits& limits,
                                        const CatalogDeck& deck, const std::atomic<bool>& cancelled,
                                        std::atomic<std::int64_t>* verifiedBytes = nullptr,
                                        FailureKind* kind = nullptr);

}  // namespace content
