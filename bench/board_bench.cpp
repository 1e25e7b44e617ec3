#include "board/board_templates.h"
#include "board/memory_card.h"
#include "board/tablero_fichas.h"
#include "engine/core/engine.h"
#include "engine/ui/sprite_renderer.h"
#include "session/carga_fichas_random.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// A headless engine with a game screen: the board's container and a board from the real
// template with a deck of 36 plain faces.
struct BoardScreen {
    std::unique_ptr<engine::Engine> eng;
    board::TableroFichas* tablero = nullptr;

    explicit BoardScreen(benchmark::State& state) {
        const auto dir = std::filesystem::temp_directory_path() / "gemelas-bench-board";
        std::filesystem::create_directories(dir);
        engine::EngineOptions options;
        options.dataDir = dir;
        options.writeLogFile = false;
        options.seed = 1;
        std::string error;
        eng = engine::Engine::Create(options, std::make_unique<engine::HeadlessBackend>(), &error);
        if (!eng) {
            state.SkipWithError(error.c_str());
            return;
        }
        board::RegisterBoardTemplates(*eng);
        eng->screens().Register("Bench", [this](engine::Node& root) {
            // The board's area in world units (5.2 x 5.85 of the 5.625 x 10 view); a canvas
            // would add its own per-frame cost, which is not the board's.
            auto& area = root.CreateChild("ContenedorTablero");
            area.AddComponent<engine::SpriteRenderer>(nullptr, engine::Vec2{5.2f, 5.85f});
            auto node = eng->templates().Instantiate(board::kBoardTemplate);
            tablero = node->GetComponent<board::TableroFichas>();
            tablero->ContenedorTablero = &area;
            for (unsigned i = 0; i < 36; ++i)
                tablero->CardImages.push_back(
                    engine::Texture::Solid("f" + std::to_string(i), 8, 0x404040ffu + (i << 24)));
            root.AddChild(std::move(node));
        });
        eng->screens().Load("Bench");
        eng->Frame();
    }
};

// One frame of an active 8 x 9 board while a swap of 10 cards runs and every card turns.
// A swap lasts a second; a new one starts (inside the timing) when one ends.
void BM_BoardFrame(benchmark::State& state) {
    BoardScreen screen(state);
    if (!screen.tablero) return;
    auto& t = *screen.tablero;
    const auto cards = static_cast<int>(state.range(0));
    if (!t.initTablero(9, cards / 9)) {
        state.SkipWithError("deal failed");
        return;
    }
    t.Estado = board::enmEstadoTablero::Activo;
    t.RotarFichas(1e9f);  // the cards keep turning
    t.CambiarCartas(10);
    screen.eng->Frame();
    for (auto _ : state) {
        if (t.swap().swapCantidadCartas() == 0) t.CambiarCartas(10);
        screen.eng->Frame();
    }
    state.counters["cards"] = static_cast<double>(t.Cards().size());
}
BENCHMARK(BM_BoardFrame)->Arg(72);

// Dealing a random 8 x 9 board, making its 72 cards from the template and fitting it.
void BM_Deal(benchmark::State& state) {
    BoardScreen screen(state);
    if (!screen.tablero) return;
    auto& t = *screen.tablero;
    const auto cards = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.initTablero(9, cards / 9));
        state.PauseTiming();
        screen.eng->DestroyPendingNow();  // the previous deal's cards
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Deal)->Arg(72);

// The grid of the largest quick-game template: 68 random cards and 4 holes on 8 x 9.
void BM_CargaFichasRandom(benchmark::State& state) {
    std::vector<int> plantilla(72, 99);
    for (int hole : {18, 21, 42, 45}) plantilla[static_cast<std::size_t>(hole)] = -1;
    engine::Random random(7);
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(session::CargaFichasRandom(plantilla, 9, 8, random, &error));
}
BENCHMARK(BM_CargaFichasRandom);

}  // namespace
