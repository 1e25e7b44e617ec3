// Automation scripts on a live headless engine with the whole game registered, each starting
// on a fresh quick game: any script ends with 0 or with 1 and an "error: LINE: " message, within
// its frame limit, and the engine runs on afterwards. Files the script would write go to the
// scratch folder.
#include "app/lib/screens.h"
#include "data/global_data_manager.h"
#include "decks/content_manager.h"
#include "engine/automation/script_runner.h"
#include "engine/core/engine.h"
#include "fuzz/fuzz_support.h"
#include "services/services_manager.h"
#include "ui/scene_param.h"
#include "ui/screen_names.h"

#include <memory>
#include <sstream>

namespace {

constexpr long kFrameLimit = 300;

std::unique_ptr<engine::Engine> StartEngine() {
    engine::EngineOptions options;
    options.executable = std::filesystem::read_symlink("/proc/self/exe");
    options.dataDir = fuzz::Scratch() / "data";
    options.writeLogFile = false;
    options.seed = 1;
    std::string error;
    auto eng = engine::Engine::Create(options, std::make_unique<engine::HeadlessBackend>(), &error);
    if (!eng) fuzz::Fail("the engine does not start: " + error);
    app::RegisterScreens(*eng);
    services::ServicesManager::Instance().InitServicios();
    auto& datos = data::GlobalDataManager::Instance();
    for (int i = 0; i < 300 && !datos.DatosInicializados(); ++i) eng->Frame();
    decks::ContentManager::Instance().BuildCatalogue();
    return eng;
}

// Where the script would write a file, the scratch folder.
std::string Confined(const std::string& script) {
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if ((first == "dump" || first == "screenshot") && !second.empty() && second[0] != '#')
            line = first + " " + (fuzz::Scratch() / "out").string();
        out += line + "\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    // The engine lives to the end of the process (reachable, so not a leak): destroyed among
    // the static destructors it would touch lookup caches that are already gone.
    static engine::Engine* eng = nullptr;
    if (!eng || eng->quitRequested()) {
        std::unique_ptr<engine::Engine> old(eng);
        old.reset();
        eng = StartEngine().release();
    }
    eng->SetTimeScale(1);
    eng->random().Seed(7);
    auto params = std::make_shared<ui::SceneParam::Map>();
    *params = {{"t_juego", "rapido"}, {"tema", "c_animales"}, {"nivel", "1"}};
    ui::SceneParam::Load(ui::screen::kProgresivo, params);
    for (int i = 0; i < 30; ++i) eng->Frame();

    std::ostringstream err;
    engine::ScriptRunner runner(*eng, err);
    runner.SetFrameLimit(kFrameLimit);
    const auto before = eng->time().frameCount;
    const int code = runner.RunText(Confined(std::string(fuzz::Bytes(data, size))));
    if (code != 0 && code != 1) fuzz::Fail("the script ended with " + std::to_string(code));
    if (code == 1 && err.str().rfind("error: ", 0) != 0) fuzz::Fail("a failed script says: " + err.str());
    if (code == 0 && !err.str().empty()) fuzz::Fail("a script that passed printed: " + err.str());
    if (eng->time().frameCount - before > static_cast<std::uint64_t>(kFrameLimit))
        fuzz::Fail("the script ran past its frame limit");
    if (!eng->quitRequested() && !eng->screens().currentRoot()) fuzz::Fail("no screen is open after the script");
    return 0;
}
