#include "decks/deck_catalog.h"
#include "engine/core/engine.h"
#include "platform/content/content_store.h"
#include "platform/content/sha256.h"
#include "tests/platform/content/loopback_http_server.h"
#include "tests/platform/content/test_content.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace {

std::unique_ptr<engine::Engine> MakeEngine(const std::filesystem::path& dataDir, std::string* error) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.writeLogFile = false;
    return engine::Engine::Create(options, std::make_unique<engine::HeadlessBackend>(), error);
}

template <class T>
void Wait(engine::Engine& eng, const content::Operation<T>& op) {
    while (!op.done()) eng.Frame();
}

// The 36 faces of a packed deck decoded into textures, from the call to the result on the
// main thread. Uses the built art when it is there, else 36 generated 256 × 256 faces.
void BM_DeckLoad(benchmark::State& state) {
    testing_support::TempDir data, assets;
    std::string error;
    auto eng = MakeEngine(data.path(), &error);
    if (!eng) return state.SkipWithError(error.c_str());
    std::string key(decks::kBuiltInDecks[3]);
    if (eng->resources().List("Decks/" + key).size() < 36) {
        key = "bench_deck";
        for (int i = 0; i < 36; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%02d.png", i);
            testing_support::WriteFile(assets.path() / "Decks" / key / name,
                                       testing_support::TestPng(256, 0x10203040u * static_cast<unsigned>(i + 1)));
        }
        eng->resources().AddRoot(assets.path());
        state.SetLabel("generated faces");
    } else {
        state.SetLabel(key);
    }
    content::ContentConfig config;
    config.packedKeys = {key};
    config.cacheRoot = data.path() / "content";
    config.host = "file:///nowhere";
    content::ContentStore store(*eng, std::move(config));
    std::size_t faces = 0;
    for (auto _ : state) {
        auto op = store.LoadImages(key);
        Wait(*eng, op);
        if (op.status() != content::OperationStatus::Succeeded) return state.SkipWithError(op.error().c_str());
        faces = std::min<std::size_t>(op.result().size(), 36);
        op.Release();
    }
    state.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_DeckLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

struct HostedDeck {
    std::string key;
    std::vector<std::pair<std::string, std::string>> files;
    std::string catalog;
};

// A downloadable deck of the built content host, or 36 generated faces when it is not built.
HostedDeck LoadHostedDeck() {
    const std::filesystem::path generated = GEMELAS_GENERATED_DIR;
    HostedDeck deck;
    deck.key = std::string(decks::kDownloadableDecks[0]);
    const auto dir = generated / "content-host" / deck.key;
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) {
        std::vector<std::filesystem::path> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path());
        std::sort(names.begin(), names.end());
        for (const auto& p : names) deck.files.emplace_back(p.filename().string(), testing_support::ReadFile(p));
    } else {
        deck.files = testing_support::MakeTestDeck(deck.key, 36, 256).files;
    }
    deck.catalog = testing_support::CatalogJson({testing_support::TestDeck{deck.key, deck.files}});
    return deck;
}

// The same files with plain libcurl, one after another on one handle, each written to a file.
double PlainCurlSeconds(const std::string& base, const HostedDeck& deck, const std::filesystem::path& out) {
    const auto start = std::chrono::steady_clock::now();
    CURL* curl = curl_easy_init();
    std::filesystem::create_directories(out);
    for (const auto& [name, bytes] : deck.files) {
        std::string body;
        const std::string url = base + "/" + deck.key + "/" + name;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* d, std::size_t s, std::size_t n, void* u) {
            static_cast<std::string*>(u)->append(d, s * n);
            return s * n;
        });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(curl);
        std::ofstream(out / name, std::ios::binary).write(body.data(), static_cast<std::streamsize>(body.size()));
    }
    curl_easy_cleanup(curl);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One downloadable deck over loopback HTTP through the content system (verified, written
// atomically, indexed), timed against plain sequential libcurl of the same files in the
// same run; `ratio` is ours over plain.
void BM_DownloadDeck(benchmark::State& state) {
    const HostedDeck deck = LoadHostedDeck();
    testing_support::LoopbackHttpServer server;
    std::int64_t bytes = 0;
    for (const auto& [name, data] : deck.files) {
        server.Put("/" + deck.key + "/" + name, data);
        bytes += static_cast<std::int64_t>(data.size());
    }
    testing_support::TempDir data;
    std::string error;
    auto eng = MakeEngine(data.path(), &error);
    if (!eng) return state.SkipWithError(error.c_str());
    content::ContentConfig config;
    config.host = server.base();
    config.cacheRoot = data.path() / "content";
    config.catalog = *content::Catalog::Parse(deck.catalog, &error);
    auto store = std::make_unique<content::ContentStore>(*eng, config);

    // The two are timed in turn, and the ratio is the median of the per-round ratios, so
    // the load of the machine at one moment weighs on both alike.
    std::vector<double> ratios;
    double plain = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data.path() / "content");
        std::filesystem::remove_all(data.path() / "plain");
        const double plainFirst = ratios.size() % 2 ? PlainCurlSeconds(server.base(), deck, data.path() / "plain") : 0;
        const auto start = std::chrono::steady_clock::now();
        auto op = store->DownloadDependencies(deck.key);
        Wait(*eng, op);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (op.status() != content::OperationStatus::Succeeded) return state.SkipWithError(op.error().c_str());
        op.Release();
        state.SetIterationTime(seconds);
        const double base = plainFirst > 0 ? plainFirst : PlainCurlSeconds(server.base(), deck, data.path() / "plain");
        plain += base;
        ratios.push_back(seconds / base);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["files"] = static_cast<double>(deck.files.size());
    state.counters["plain_ms"] = plain * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_DownloadDeck)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

// Hashing a downloaded or cached file (every byte of a deck goes through it), with each way
// this machine can compress: /0 the portable code, /1 the processor's SHA instructions.
void BM_Sha256(benchmark::State& state) {
    const auto ways = content::Sha256BlockFunctions();
    const auto way = static_cast<std::size_t>(state.range(0));
    if (way >= ways.size()) return state.SkipWithError("this processor has no SHA instructions");
    const std::string bytes(256 * 1024, 'g');
    content::Sha256 hasher(ways[way]);
    for (auto _ : state) {
        hasher.Update(bytes);
        benchmark::DoNotOptimize(hasher.FinishHex());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size()) * state.iterations());
}
BENCHMARK(BM_Sha256)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
