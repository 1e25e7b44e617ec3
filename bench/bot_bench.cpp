#include "session/balance/bot_game.h"
#include "session/balance/bot_profile.h"

#include <benchmark/benchmark.h>

namespace {

// One game of the good bot on a random board of N cards (8 columns) through the real board,
// the cost that `levels check --play` pays once per bot, level and game.
void BM_BotGame(benchmark::State& state) {
    std::string error;
    auto table = session::balance::BotTable::Create("gemelas", &error);
    if (!table) {
        state.SkipWithError(error.c_str());
        return;
    }
    session::LevelItem item;
    item.columnas = 8;
    item.filas = static_cast<int>(state.range(0)) / 8;
    item.puntos1Estrella = 1000;
    item.puntos2Estrella = 2000;
    item.puntos3Estrella = 3000;
    item.MinTiempo = 60;
    item.MaxTiempo = 300;
    item.puntosTiempo = 1800;
    std::uint64_t seed = 0;
    const auto framesBefore = table->frames();
    for (auto _ : state) {
        const auto r = table->Play(item, session::balance::BotProfiles()[1], ++seed);
        benchmark::DoNotOptimize(r.puntajeFinal);
    }
    state.counters["frames_per_game"] =
        static_cast<double>(table->frames() - framesBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotGame)->Arg(72)->Unit(benchmark::kMillisecond);

}  // namespace
