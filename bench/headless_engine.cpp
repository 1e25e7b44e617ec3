/*
 * Builds the engines that benchmarks run without a window, with a fixed seed so runs are
 * comparable. One function returns a bare engine; the other also registers the app's screens,
 * follows a deep link to a quick board and steps frames until the board is dealt and settled.
 */
#include "bench/headless_engine.h"

#include "app/lib/deep_link.h"
#include "app/lib/screens.h"
#include "board/tablero_fichas.h"

namespace bench_support {

std::unique_ptr<engine::Engine> MakeHeadlessEngine(const std::filesystem::path& dataDir, engine::HeadlessBackend** headless,
                                                   std::string* error) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.writeLogFile = false;
    options.seed = 1;
    auto backend = std::make_unique<engine::HeadlessBackend>();
    // Taken before the move, which leaves the local pointer empty; the caller gets a view and not
    // ownership.
    if (headless) *headless = backend.get();
    return engine::Engine::Create(options, std::move(backend), error);
}

std::unique_ptr<engine::Engine> OpenDealtBoard(const std::filesystem::path& dataDir, bool drawEachFrame,
                                               engine::HeadlessBackend** headless, std::string* error) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.writeLogFile = false;
    options.seed = 1;
    auto backend = std::make_unique<engine::HeadlessBackend>(1.0f / 30.0f, 540, 960);
    backend->SetDrawEachFrame(drawEachFrame);
    if (headless) *headless = backend.get();
    auto eng = engine::Engine::Create(options, std::move(backend), error);
    if (!eng) return nullptr;
    app::RegisterScreens(*eng);
    const auto link = app::StartDeepLink(*eng, "Progresivo", {{"t_juego", "rapido"}, {"tema", "c_animales"}, {"nivel", "12"}});
    const auto dealt = [&] {
        const auto* tablero = eng->FindComponent<board::TableroFichas>();
        // The search gives null until the board exists, so both that and a partly filled board
        // count as not dealt.
        return tablero && tablero->Cards().size() == 72;
    };
    // 900 frames of 1/30 s are 30 s of game time; the loop stops at the first frame with all 72
    // cards.
    for (int frame = 0; frame < 900 && !dealt(); ++frame) eng->Frame();
    if (!dealt()) {
        *error = "the 72-card board was not dealt within 30 s";
        return nullptr;
    }
    for (int frame = 0; frame < 90; ++frame) eng->Frame();  // the deal's animations end
    return eng;
}

}  // namespace bench_support
