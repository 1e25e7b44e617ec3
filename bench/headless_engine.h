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

}  // namespace bench_support
