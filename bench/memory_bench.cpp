#include "app/lib/deep_link.h"
#include "app/lib/screens.h"
#include "board/tablero_fichas.h"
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
        engine::EngineOptions options;
        options.dataDir = dir.path();
        options.writeLogFile = false;
        options.seed = 1;
        auto backend = std::make_unique<engine::HeadlessBackend>(1.0f / 30.0f, 540, 960);
        backend->SetDrawEachFrame(true);
        std::string error;
        auto eng = engine::Engine::Create(options, std::move(backend), &error);
        if (!eng) return state.SkipWithError(error.c_str());
        app::RegisterScreens(*eng);
        const auto link = app::StartDeepLink(*eng, "Progresivo", {{"t_juego", "rapido"}, {"tema", "c_animales"}, {"nivel", "12"}});
        const auto dealt = [&] {
            const auto* tablero = eng->FindComponent<board::TableroFichas>();
            return tablero && tablero->Cards().size() == 72;
        };
        for (int frame = 0; frame < 900 && !dealt(); ++frame) eng->Frame();
        if (!dealt()) return state.SkipWithError("the 72-card board was not dealt within 30 s");
        for (int frame = 0; frame < 90; ++frame) eng->Frame();  // the deal's animations end
        state.counters["rss_MiB"] = StatusMiB("VmRSS");
        state.counters["hwm_MiB"] = StatusMiB("VmHWM");
        state.counters["anon_MiB"] = StatusMiB("RssAnon");
        state.counters["file_MiB"] = StatusMiB("RssFile");
    }
    state.SetLabel("72 cards, 540 x 960, drawn each frame");
}
BENCHMARK(BM_BoardMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
