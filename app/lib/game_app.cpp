/*
 * Builds the engine from the command line, opens the first screen and hands control to a script or
 * to the engine's own loop. The screens are registered before the requested name is looked up,
 * since an unregistered name is refused. The exit code is 1 without a window, 2 for a failed
 * engine or an unknown screen, the script's own code after a script, and 0 otherwise.
 */
#include "app/lib/game_app.h"

#include "app/lib/deep_link.h"
#include "app/lib/screens.h"
#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <ostream>

namespace app {

int RunGame(const CommandLine& cl, const std::string& executable, std::ostream& out, std::ostream& err) {
    std::string error;
    std::unique_ptr<engine::Backend> backend;
    if (cl.headless) {
        backend = std::make_unique<engine::HeadlessBackend>();
    } else {
        backend = engine::CreateWindowBackend(&error);
        if (!backend) {
            err << "gemelas: " << error << '\n';
            return 1;
        }
    }
    engine::EngineOptions options;
    options.executable = executable;
    options.dataDir = cl.dataDir;
    options.configFile = cl.configFile;
    options.seed = cl.seed;
    auto eng = engine::Engine::Create(options, std::move(backend), &error);
    if (!eng) {
        err << "gemelas: " << error << '\n';
        return 2;
    }
    // Added before the first Load so that the first screen is reported too; std::endl flushes, so
    // a reader on a pipe sees each name at once.
    eng->screens().opened.Add([&out](const std::string& name) { out << "screen: " << name << std::endl; });
    RegisterScreens(*eng);

    const std::string first = cl.screen.empty() ? "Splash" : cl.screen;
    if (!eng->screens().Has(first)) {
        err << "gemelas: unknown screen '" << first << "'\n";
        return 2;
    }
    for (const auto& [key, value] : cl.params) engine::Log::Info("screen parameter " + key + "=" + value);
    if (cl.screen.empty()) {
        eng->screens().Load(first);
    } else {
        // A script starts once the linked screen is open, as a player would find it.
        const engine::Ref<DeepLink> link = StartDeepLink(*eng, first, cl.params);
        // The limit keeps a link that never finishes from holding up the script for good. Without
        // a script the loop is skipped and the link does its work in the frames that follow.
        constexpr double kLinkLimitSeconds = 60;
        while (!cl.script.empty() && link && eng->time().realTime < kLinkLimitSeconds) eng->Frame();
    }
    eng->Frame();

    if (!cl.script.empty()) {
        engine::ScriptRunner runner(*eng, err);
        const int code = runner.RunFile(cl.script);
        eng->preferences().Save();
        return code;
    }
    eng->Run();
    return 0;
}

}  // namespace app
