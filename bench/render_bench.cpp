/*
 * Times repeated software draws of a screen that is built once. The screen's callback lays the
 * cards out in a roughly 9:16 grid centred on the board node and adds a canvas of labels. One
 * engine frame and one untimed draw come before the loop, which then repeats only `DrawNow`, so
 * neither building the scene nor stepping it enters the figure.
 */
#include "bench/headless_engine.h"
#include "engine/render/shapes.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// One software-rendered 1080 × 1920 frame of N card sprites (a board of 256-pixel cards, as
// the decks ship them) and 20 labels, as the headless backend draws it for a screenshot.
void BM_RenderFrame(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    testing_support::TempDir dir;
    std::string error;
    engine::HeadlessBackend* headless = nullptr;
    auto eng = bench_support::MakeHeadlessEngine(dir.path(), &headless, &error);
    if (!eng) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng->settings().Set("ui.font", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const auto face = engine::RoundedRectTexture(256, 40);
    eng->screens().Register("Bench", [&](engine::Node& root) {
        eng->camera().orthographicSize = 10;
        engine::Node& board = root.CreateChild("Tablero");
        // Columns / rows = 9 / 16 with columns × rows = cards gives columns = sqrt(cards × 9 /
        // 16). For 72 cards that is 6.36, rounded up to 7 columns, and the round-up division below
        // gives 11 rows.
        const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(cards * 9.0 / 16.0))));
        const int rows = std::max(1, (cards + columns - 1) / columns);
        // The tighter axis decides, so the grid stays within 11 × 18 units: 7 columns and 11 rows
        // give min(1.57, 1.64).
        const float cell = std::min(11.0f / static_cast<float>(columns), 18.0f / static_cast<float>(rows));
        for (int i = 0; i < cards; ++i) {
            engine::Node& card = board.CreateChild("Carta" + std::to_string(i));
            // Subtracting half the last index centres the grid: 7 columns run from -3 to 3 cells.
            card.SetLocalPosition({(static_cast<float>(i % columns) - (columns - 1) / 2.0f) * cell,
                                   (static_cast<float>(i / columns) - (rows - 1) / 2.0f) * cell, 0});
            auto& sprite = card.AddComponent<engine::SpriteRenderer>(face, engine::Vec2{cell * 0.9f, cell * 0.9f});
            (void)sprite;
        }
        engine::Node& canvas = engine::ui::AddCanvas(root);
        for (int i = 0; i < 20; ++i) {
            engine::Node& n = engine::ui::Element(canvas, "Texto" + std::to_string(i), {0.5f, 1},
                                                  {0, -40.0f - 90.0f * static_cast<float>(i)}, {900, 80});
            n.AddComponent<engine::Label>("Puntos: " + std::to_string(1000 * i) + " · ¡Año!", 44);
        }
    });
    eng->screens().Load("Bench");
    eng->Frame();
    headless->DrawNow(*eng);  // fonts opened and text rendered once, as on a running screen
    for (auto _ : state) benchmark::DoNotOptimize(headless->DrawNow(*eng));
    state.SetLabel(std::to_string(cards) + " sprites, 20 labels");
}
BENCHMARK(BM_RenderFrame)->Arg(72)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
