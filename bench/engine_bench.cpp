/*
 * Times whole headless frames at two node counts, with every node carrying one small updating
 * component. The screen is built once per run, before the timed loop.
 */
#include "engine/core/engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { angle += engine().time().deltaTime * 90.0f; }
};

// One headless frame of a screen with N active nodes, each with one updating component.
void BM_EngineFrame(benchmark::State& state) {
    const auto nodes = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / "gemelas-bench-engine";
    std::filesystem::create_directories(dir);
    engine::EngineOptions options;
    options.dataDir = dir;
    options.writeLogFile = false;
    std::string error;
    auto eng = engine::Engine::Create(options, std::make_unique<engine::HeadlessBackend>(), &error);
    if (!eng) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng->screens().Register("Bench", [nodes](engine::Node& root) {
        for (int i = 0; i < nodes; ++i) root.CreateChild("n" + std::to_string(i)).AddComponent<Spinner>();
    });
    eng->screens().Load("Bench");
    // What the first two frames do once after the load stays out of the timing.
    eng->Frame();
    eng->Frame();
    for (auto _ : state) eng->Frame();
    // The rate is frames times nodes per second, and kInvert turns it into seconds per node: 1,000
    // frames of 1,000 nodes in 0.1 s give 100 ns.
    state.counters["ns_per_node"] = benchmark::Counter(static_cast<double>(state.iterations()) * nodes,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000);

}  // namespace
