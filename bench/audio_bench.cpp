#include "engine/audio/sdl_mixer.h"
#include "engine/core/engine.h"
#include "tests/support/temp_dir.h"

#include <SDL_hints.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

namespace {

std::size_t HeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Heap held by the game's music once loaded on the real mixer (dummy device): decoded whole
// as an effect is (arg 0) or streamed from its file as the screens load it (arg 1).
void BM_GameMusicHeap(benchmark::State& state) {
    const bool streamed = state.range(0) == 1;
    testing_support::TempDir dir;
    engine::EngineOptions options;
    options.dataDir = dir.path();
    options.writeLogFile = false;
    std::string error;
    auto eng = engine::Engine::Create(options, std::make_unique<engine::HeadlessBackend>(1.0f / 30.0f), &error);
    if (!eng) return state.SkipWithError(error.c_str());
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto mixer = engine::SdlMixer::Open(&error);
    if (!mixer) return state.SkipWithError(error.c_str());
    std::size_t held = 0;
    for (auto _ : state) {
        const std::size_t before = HeapBytes();
        auto clip = streamed ? mixer->LoadMusic("Music/game") : mixer->LoadClip("Music/game");
        if (!clip) return state.SkipWithError("no game music");
        held = HeapBytes() - before;
        benchmark::DoNotOptimize(clip);
    }
    state.counters["heap_KiB"] = static_cast<double>(held) / 1024.0;
    state.SetLabel(streamed ? "streamed" : "decoded whole");
    mixer.reset();
}
BENCHMARK(BM_GameMusicHeap)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
