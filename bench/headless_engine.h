#pragma once
#include "engine/core/backend.h"
#include "engine/core/engine.h"

#include <filesystem>
#include <memory>
#include <string>

namespace bench_support {

/// An engine on the headless backend with its data in `dataDir`, writing no log file and
/// seeded, as the benchmarks measure it; `headless`, when given, is told its backend. Null with `error` set
/// when it cannot start.
std::unique_ptr<engine::Engine> MakeHeadlessEngine(const std::filesystem::path& dataDir, engine::HeadlessBackend** headless,
                                                   std::string* error);

/// The 72-card quick board (board 12 on "c_animales") opened by a deep link on a headless
/// engine of the desktop window's size (540 x 960), dealt and its deal's animations over;
/// `drawEachFrame` draws every frame as the window does, `headless` (when given) is told the
/// backend. Null with `error` set when it cannot start or is not dealt within 30 s.
std::unique_ptr<engine::Engine> OpenDealtBoard(const std::filesystem::path& dataDir, bool drawEachFrame,
                                               engine::HeadlessBackend** headless, std::string* error);

}  // namespace bench_support
