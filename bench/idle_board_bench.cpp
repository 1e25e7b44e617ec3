#include "bench/headless_engine.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/animator.h"
#include "session/boton_hint.h"
#include "session/level_manager.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The 72-card quick board (board 12 on "c_animales") opened by a deep link on a headless
// engine of the desktop window's size (540 × 960), dealt and at rest, with its first frame
// drawn: what the idle board redraws from.
struct IdleBoard {
    std::unique_ptr<testing_support::TempDir> dir = std::make_unique<testing_support::TempDir>();
    std::unique_ptr<engine::Engine> eng;
    engine::HeadlessBackend* headless = nullptr;
    engine::Renderer* renderer = nullptr;
    engine::Label* clock = nullptr;

    explicit IdleBoard(benchmark::State& state) {
        std::string error;
        eng = bench_support::OpenDealtBoard(dir->path(), false, &headless, &error);
        if (!eng) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto* level = eng->FindComponent<session::LevelManager>();
        clock = level ? level->txtTiempo.get() : nullptr;
        if (!clock) {
            state.SkipWithError("the board has no clock");
            return;
        }
        headless->DrawNow(*eng);
        renderer = headless->renderer();
        if (!renderer) {
            state.SkipWithError("nothing was drawn");
            return;
        }
        // Copies made and pixels let go, as after the board's first seconds.
        for (int frame = 0; frame < 3; ++frame) renderer->DrawChanges(*eng);
    }
};

// One second of the idle board's clock: the clock label shows the next second and the frame
// is drawn where it changed (the whole scene recorded, compared with the last frame, the
// changed rectangle drawn again).
void BM_IdleBoardClockTick(benchmark::State& state) {
    IdleBoard board(state);
    if (!board.renderer) return;
    int second = 0;
    long pixels = 0;
    for (auto _ : state) {
        ++second;
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d", second / 60 % 100, second % 60);
        board.clock->SetText(text);
        const SDL_Rect drawn = board.renderer->DrawChanges(*board.eng);
        pixels += static_cast<long>(drawn.w) * drawn.h;
    }
    state.counters["redrawn_px"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
    state.SetLabel("72 cards, 540 x 960");
}
BENCHMARK(BM_IdleBoardClockTick)->Unit(benchmark::kMicrosecond);

// A frame of the idle board in which nothing changed: the scene recorded and found the same
// as the last frame, nothing drawn. The recording's share of a clock tick.
void BM_IdleBoardRecord(benchmark::State& state) {
    IdleBoard board(state);
    if (!board.renderer) return;
    for (auto _ : state) {
        const SDL_Rect drawn = board.renderer->DrawChanges(*board.eng);
        if (drawn.w > 0) {
            state.SkipWithError("the idle board drew something");
            return;
        }
    }
    state.SetLabel("72 cards, 540 x 960");
}
BENCHMARK(BM_IdleBoardRecord)->Unit(benchmark::kMicrosecond);

// The hint button's reminder on the idle board: the pulse played once, each of its frames
// stepped (1/30 s) and drawn where it changed. Copies of the button's picture are made at the
// sizes it passes through.
void BM_IdleBoardHintPulse(benchmark::State& state) {
    IdleBoard board(state);
    if (!board.renderer) return;
    auto* boton = board.eng->FindComponent<session::BotonHint>();
    if (!boton || !boton->anim.get()) {
        state.SkipWithError("the board has no hint button");
        return;
    }
    constexpr int kFrames = 30;  // the pulse's length and a little more
    const std::uint64_t copies = board.renderer->copiesMade();
    long pixels = 0;
    for (auto _ : state) {
        boton->anim->SetTrigger(session::BotonHint::kRecordatorio);
        for (int frame = 0; frame < kFrames; ++frame) {
            board.eng->Frame();
            const SDL_Rect drawn = board.renderer->DrawChanges(*board.eng);
            pixels += static_cast<long>(drawn.w) * drawn.h;
        }
    }
    const auto perPulse = [&](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    state.counters["redrawn_px"] = perPulse(static_cast<double>(pixels));
    state.counters["copies"] = perPulse(static_cast<double>(board.renderer->copiesMade() - copies));
    state.SetLabel("one pulse, 30 frames");
}
BENCHMARK(BM_IdleBoardHintPulse)->Unit(benchmark::kMillisecond);

}  // namespace
