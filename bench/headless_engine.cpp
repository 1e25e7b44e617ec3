#include "bench/headless_engine.h"

namespace bench_support {

std::unique_ptr<engine::Engine> MakeHeadlessEngine(const std::filesystem::path& dataDir, engine::HeadlessBackend** headless,
                                                   std::string* error) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.writeLogFile = false;
    options.seed = 1;
    auto backend = std::make_unique<engine::HeadlessBackend>();
    if (headless) *headless = backend.get();
    return engine::Engine::Create(options, std::move(backend), error);
}

}  // namespace bench_support
