/*
 * Brings one deck's cache folder up to date. Files the cache lacks become requests; each finished
 * body is checked in the fetcher's callback, then queued for storing, and storage errors are
 * collected once the transfers have ended. The caller must hold the deck's key lock.
 */
#include "platform/content/deck_download.h"

#include "platform/content/sha256.h"
#include "platform/content/store_queue.h"

#include <vector>

namespace content {
namespace {
// Files of one deck in flight at once: enough to hide the latency of small files on a phone
// link, few enough to be polite to the host.
constexpr unsigned kParallelTransfers = 4;
}  // namespace

std::optional<std::string> DownloadDeck(ContentCache& cache, const std::string& host, const FetchLimits& limits,
                                        const CatalogDeck& deck, const std::atomic<bool>& cancelled,
                                        std::atomic<std::int64_t>* verifiedBytes, FailureKind* kind) {
    std::vector<const CatalogFile*> missing;
    // Runs parallel to `missing`: index i means the same file in both, in the callback and in the
    // store queue.
    std::vector<FetchRequest> requests;
    for (const auto& file : deck.files) {
        if (cache.IsPresent(deck.key, file)) continue;
        missing.push_back(&file);
        requests.push_back({host + "/" + deck.key + "/" + file.name, file.size});
    }
    if (missing.empty()) return std::nullopt;

    struct Failure {
        std::size_t index;
        std::string why;
        FailureKind kind;
    };
    std::optional<Failure> failure;
    auto fail = [&](std::size_t i, const std::string& why, FailureKind k) {
        // Transfers end in any order, so the lowest index wins: if file 5 fails and then file 2,
        // file 2 is reported.
        if (!failure || i < failure->index) failure = Failure{i, missing[i]->name + ": " + why, k};
    };
    auto ended = [&](FailureKind k, std::string why) {
        if (kind) *kind = k;
        return std::optional<std::string>(std::move(why));
    };
    std::size_t verified = 0;
    StoreQueue store(cache, deck.key);
    HttpFetcher fetcher(limits);
    fetcher.FetchAll(requests, kParallelTransfers, &cancelled,
                     [&](std::size_t i, std::string* body, const std::string& error, FailureKind k) {
                         const CatalogFile& file = *missing[i];
                         if (!body) {
                             fail(i, error, k);
                         } else if (static_cast<std::int64_t>(body->size()) != file.size) {
                             fail(i, "el archivo llegó incompleto", FailureKind::Damaged);
                         } else if (Sha256Hex(*body) != file.sha256) {
                             fail(i, "el contenido no coincide con su suma SHA-256", FailureKind::Damaged);
                         } else {
                             store.Add(i, file, std::move(*body));
                             ++verified;
                             if (verifiedBytes) verifiedBytes->fetch_add(file.size, std::memory_order_relaxed);
                             return true;
                         }
                         // Stops new transfers from starting; those already running still finish
                         // and come through here, so good ones are kept.
                         return false;
                     });
    // Must come before the checks below: a body counted as verified may still have failed to be
    // written.
    for (const auto& [i, why] : store.Finish()) fail(i, "no se puede guardar: " + why, FailureKind::Storage);
    if (failure) return ended(failure->kind, failure->why);
    // Comes before the count check because a cancel also leaves files unfetched, which would
    // otherwise be reported as a network failure.
    if (cancelled.load(std::memory_order_relaxed)) return ended(FailureKind::Cancelled, "descarga cancelada");
    if (verified != missing.size()) return ended(FailureKind::Network, "descarga incompleta");
    return std::nullopt;
}

}  // namespace content
