// Saving and loading the progress file with N level records. A save follows every finished
// game on the main thread, so encoding plus writing must fit well inside a frame; the flush to
// storage is measured on its own.
#include "data/base64.h"
#include "data/progress_json.h"
#include "data/save_game_manager.h"
#include "engine/store/atomic_file.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

data::DatosAGuardar Record(std::int64_t levels) {
    data::DatosAGuardar d;
    d.EventosEnviados = {"jugadas_1", "jugadas_10", "level_5", "level_10"};
    d.cantJugadasTot = static_cast<std::int32_t>(levels * 2);
    const data::LocalDateTime start = data::LocalDateTime::Now();
    for (std::int64_t i = 1; i <= levels; ++i) {
        // Half progressive levels, half quick-game boards; dates with sub-second parts.
        const auto code = static_cast<std::int32_t>(i % 2 ? (i + 1) / 2 : 10000 + i / 2);
        d.datosNiveles[code] = {static_cast<std::int32_t>(i * 37), static_cast<std::int32_t>(i * 31), 3,
                                static_cast<std::int32_t>(i), data::LocalDateTime(start.ticks() - i * 123'456'789), 2};
    }
    return d;
}

data::SaveGameManager Manager(const testing_support::TempDir& dir) {
    return data::SaveGameManager(dir.path(), [] { return 5; });
}

// JSON, Base64 and the atomic write, without the flush: what a save costs the frame.
void BM_SaveGameData(benchmark::State& state) {
    testing_support::TempDir dir;
    const auto datos = Record(state.range(0));
    const auto path = dir / "gamedata.dat";
    for (auto _ : state) {
        auto error = engine::WriteFileAtomically(path, data::SaveGameManager::Encode(datos), false);
        benchmark::DoNotOptimize(error);
    }
}
BENCHMARK(BM_SaveGameData)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SaveGameData_Encode(benchmark::State& state) {
    const auto datos = Record(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(data::SaveGameManager::Encode(datos));
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(data::SaveGameManager::Encode(datos).size()));
}
BENCHMARK(BM_SaveGameData_Encode)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The temporary file, its write and the rename, without the flush.
void BM_SaveGameData_Write(benchmark::State& state) {
    testing_support::TempDir dir;
    const std::string text = data::SaveGameManager::Encode(Record(state.range(0)));
    const auto path = dir / "gamedata.dat";
    for (auto _ : state) {
        auto error = engine::WriteFileAtomically(path, text, false);
        benchmark::DoNotOptimize(error);
    }
}
BENCHMARK(BM_SaveGameData_Write)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The save as the game makes it: encode, write and flush to storage, rename, flush the folder.
void BM_SaveGameData_Flushed(benchmark::State& state) {
    testing_support::TempDir dir;
    const auto manager = Manager(dir);
    const auto datos = Record(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(manager.SaveGameData(datos));
}
BENCHMARK(BM_SaveGameData_Flushed)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// BM_SaveGameData_Write plus the folder flush after its rename: the difference is what the
// flush of the folder adds to a save.
void BM_SaveGameData_WriteFolderFlush(benchmark::State& state) {
    testing_support::TempDir dir;
    const auto path = dir / "gamedata.dat";
    const std::string text = data::SaveGameManager::Encode(Record(state.range(0)));
    for (auto _ : state) {
        auto error = engine::WriteFileAtomically(path, text, false);
        if (!error) error = engine::FlushFolder(dir.path());
        benchmark::DoNotOptimize(error);
    }
}
BENCHMARK(BM_SaveGameData_WriteFolderFlush)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A flushed save without the folder flush (what every flushed save cost before it): the
// temporary file written and flushed, then renamed. BM_SaveGameData_Flushed minus the encoding
// (BM_SaveGameData_Encode) minus this is what the folder flush adds to a save.
void BM_SaveGameData_WriteFileFlush(benchmark::State& state) {
    testing_support::TempDir dir;
    const auto path = dir / "gamedata.dat";
    const auto temp = dir / "gamedata.dat.tmp-bench0";
    const std::string text = data::SaveGameManager::Encode(Record(state.range(0)));
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
        ok = fd >= 0 && ::close(fd) == 0 && ok && ::rename(temp.c_str(), path.c_str()) == 0;
        if (!ok) return state.SkipWithError("cannot write the progress file");
    }
}
BENCHMARK(BM_SaveGameData_WriteFileFlush)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Reading gamedata.dat from the data folder and building the record.
void BM_LoadGameData(benchmark::State& state) {
    testing_support::TempDir dir;
    const auto manager = Manager(dir);
    if (!manager.SaveGameData(Record(state.range(0)))) {
        state.SkipWithError("cannot write the progress file");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(manager.LoadGameData());
}
BENCHMARK(BM_LoadGameData)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_LoadGameData_Decode(benchmark::State& state) {
    const std::string text = data::SaveGameManager::Encode(Record(state.range(0)));
    for (auto _ : state) {
        auto json = data::DecodeBase64(text);
        benchmark::DoNotOptimize(data::DecodeProgressJson(*json));
    }
}
BENCHMARK(BM_LoadGameData_Decode)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
