#include "app/lib/screens.h"
#include "bench/headless_engine.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// From nothing to the first picture of the game's first screen, headless: the engine made on
// an empty data folder (settings read, preferences opened), every screen registered, "Splash"
// opened and started (it sends a first run on to the age screen), and one frame drawn by the
// software renderer.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<testing_support::TempDir>();
        state.ResumeTiming();
        std::string error;
        engine::HeadlessBackend* headless = nullptr;
        auto eng = bench_support::MakeHeadlessEngine(dir->path(), &headless, &error);
        if (!eng) {
            state.SkipWithError(error.c_str());
            return;
        }
        app::RegisterScreens(*eng);
        eng->screens().Load("Splash");
        eng->Frame();  // opens it
        eng->Frame();  // starts it
        benchmark::DoNotOptimize(headless->DrawNow(*eng));
        state.PauseTiming();
        eng.reset();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
