#include "bench/headless_engine.h"
#include "engine/core/engine.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

// A line "Vm...: N kB" of /proc/self/status, in MiB; 0 where there is no such file.
double StatusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0;
}

// The game's memory with its largest board dealt: the 72-card quick board (board 12 on
// "c_animales") opened by a deep link on a headless engine of the desktop window's size
// (540 × 960) drawing every frame, as the window does. VmRSS is read once the deal is over;
// VmHWM is the peak of the whole process so far, so run this benchmark on its own
// (--benchmark_filter=BM_BoardMemory) for that figure.
void BM_BoardMemory(benchmark::State& state) {
    for (auto _ : state) {
        testing_support::TempDir dir;
        std::string error;
        auto eng = bench_support::OpenDealtBoard(dir.path(), true, nullptr, &error);
        if (!eng) return state.SkipWithError(error.c_str());
        state.counters["rss_MiB"] = StatusMiB("VmRSS");
        state.counters["hwm_MiB"] = StatusMiB("VmHWM");
        state.counters["anon_MiB"] = StatusMiB("RssAnon");
        state.counters["file_MiB"] = StatusMiB("RssFile");
    }
    state.SetLabel("72 cards, 540 x 960, drawn each frame");
}
BENCHMARK(BM_BoardMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
