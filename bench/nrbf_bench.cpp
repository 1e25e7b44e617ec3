/*
 * Times decoding an old progress file from bytes held in memory. The stream is made once by the
 * project's own legacy writer before the loop, so each pass covers the reader alone, and a stream
 * it rejects ends the run with the reader's message.
 */
#include <benchmark/benchmark.h>

#include "platform/nrbf/legacy_progress_stream.h"
#include "platform/nrbf/reader.h"

namespace {

// An old progress file of a player who has finished `levels` levels and quick-game boards.
std::string LegacyProgress(int levels) {
    nrbf::LegacyProgressValues v;
    v.achievements = std::vector<std::string>{"primer_nivel", "cinco_niveles", "diez_niveles"};
    v.events_sent = std::vector<std::string>{"jugadas_1", "jugadas_10", "level_5", "level_10", "jugadas_50"};
    v.version = 5;
    v.games_until_rate = 4;
    v.show_rate = true;
    v.dont_update_version_text.emplace(1, '0');
    // Engages the optional first, so push_back has a list to fill even though none was set.
    v.levels.emplace();
    for (int i = 1; i <= levels; ++i) {
        // Codes run 1 to 80, then jump: record 81 gets 10001 and record 100 gets 10020.
        const int code = i <= 80 ? i : 10000 + i - 80;
        v.levels->push_back({code, 120 * i, 100 * i, i % 4, 20 + i % 30,
                             {638404704000000000 + i * 860'000'000'000LL, nrbf::DateTimeKind::Local}, 1 + i % 5});
    }
    v.total_games = 3 * levels;
    return nrbf::write_legacy_progress_stream(v);
}

void BM_NrbfDecodeLegacy(benchmark::State& state) {
    const std::string bytes = LegacyProgress(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto graph = nrbf::read_graph(bytes);
        if (!graph) {
            state.SkipWithError(graph.error().message.c_str());
            break;
        }
        benchmark::DoNotOptimize(graph.value().root_object());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["stream_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_NrbfDecodeLegacy)->Arg(100);

}  // namespace
