#include "bench/headless_engine.h"
#include "engine/audio/buffered_file.h"
#include "engine/audio/sdl_mixer.h"
#include "engine/core/engine.h"
#include "tests/support/temp_dir.h"

#include <SDL_hints.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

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
    std::string error;
    auto eng = bench_support::MakeHeadlessEngine(dir.path(), nullptr, &error);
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

// What streaming the game's music reads per mix (4096 mono 16-bit frames, and the position
// asked before and after, as SDL_mixer's WAV stream does), through SDL's own file stream
// (arg 0) or the buffered one the mixer opens (arg 1). Time per mix.
void BM_MusicFileReads(benchmark::State& state) {
    testing_support::TempDir dir;
    std::string error;
    auto eng = bench_support::MakeHeadlessEngine(dir.path(), nullptr, &error);
    if (!eng) return state.SkipWithError(error.c_str());
    const auto file = eng->resources().Find("Music/game.wav", false);
    if (!file) return state.SkipWithError("no game music");
    SDL_RWops* in = state.range(0) == 1 ? engine::OpenBufferedFile(*file, engine::SdlMixer::kMusicReadBytes)
                                        : SDL_RWFromFile(file->c_str(), "rb");
    if (!in) return state.SkipWithError(SDL_GetError());
    std::vector<unsigned char> mix(4096 * 2);
    const Sint64 end = SDL_RWsize(in);
    for (auto _ : state) {
        if (SDL_RWtell(in) + static_cast<Sint64>(mix.size()) > end) SDL_RWseek(in, 44, RW_SEEK_SET);  // past the header
        benchmark::DoNotOptimize(SDL_RWread(in, mix.data(), 1, mix.size()));
        benchmark::DoNotOptimize(SDL_RWtell(in));
    }
    SDL_RWclose(in);
    state.SetLabel(state.range(0) == 1 ? "buffered" : "stdio");
}
BENCHMARK(BM_MusicFileReads)->Arg(0)->Arg(1);

}  // namespace
