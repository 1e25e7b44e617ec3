/*
 * Brings the services and the player data up by running engine frames, then prints settings,
 * progress and preferences as one JSON document. `RunDataShow` creates the engine,
 * `ShowPlayerData` drives it through the waits, and `PlayerDataReport` only reads what is loaded
 * by then, so it has to come last.
 */
#include "data/data_show.h"

#include "data/global_data_manager.h"
#include "data/preference_keys.h"
#include "data/progress_json.h"
#include "services/services_manager.h"

#include <ostream>

namespace data {
namespace {

constexpr double SERVICE_WAIT_SECONDS = 15;

// The deadline is in scaled game time, so the loop itself must run frames to get there; when
// `waiting` is false at once, no frame runs.
void RunFramesWhile(engine::Engine& eng, double seconds, const std::function<bool()>& waiting) {
    const double until = eng.time().scaledTime + seconds;
    while (waiting() && eng.time().scaledTime < until) eng.Frame();
}

}  // namespace

nlohmann::ordered_json PlayerDataReport(const engine::Preferences& preferences) {
    const GlobalDataManager& manager = GlobalDataManager::Instance();
    const DatosConfig& c = manager.datosConfig();
    nlohmann::ordered_json report;
    report["settings"] = {{"sonido", c.sonido},
                          {"musica", c.musica},
                          {"conectadoGoogle", c.conectadoGoogle},
                          {"idioma", c.idioma},
                          {"ayudaDorso", c.ayudaDorso}};
    report["progress"] = nlohmann::ordered_json::parse(EncodeProgressJson(manager.datos()));
    // `keys` refers into `report`, whose ordered object keeps its members in a vector: adding
    // another top-level member while `keys` is still in use could leave it dangling.
    auto& keys = report["preferences"] = nlohmann::ordered_json::object();
    for (const pref::Key& key : pref::ALL_KEYS) {
        switch (key.type) {
            case pref::Type::Int: keys[key.name] = preferences.GetInt(key.name, 0); break;
            case pref::Type::Float: keys[key.name] = preferences.GetFloat(key.name, 0); break;
            case pref::Type::String: keys[key.name] = preferences.GetString(key.name, ""); break;
        }
    }
    return report;
}

void ShowPlayerData(engine::Engine& eng, std::ostream& out) {
    auto& servicios = services::ServicesManager::Instance();
    servicios.InitServicios();
    // Reaching the time limit is not an error: the report is still made, whatever state the
    // services are in.
    RunFramesWhile(eng, SERVICE_WAIT_SECONDS, [&servicios] {
        return servicios.Estado() == services::enmEstadoServicios::NoInicializado || !servicios.RemoteConfigLoaded();
    });

    GlobalDataManager& manager = GlobalDataManager::Instance();
    manager.CargarDatos();  // does nothing when creating it loaded the data already
    while (!manager.DatosInicializados()) eng.Frame();
    // `replace` writes U+FFFD for invalid UTF-8 in a stored string, where the default handler
    // would throw and print nothing.
    out << PlayerDataReport(eng.preferences()).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

int RunDataShow(const engine::EngineOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    engine::EngineOptions readOnly = options;
    readOnly.readOnly = true;  // it shows the folder, it never changes it (beside a running game, on a full disk)
    auto eng = engine::Engine::Create(readOnly, std::make_unique<engine::HeadlessBackend>(), &error);
    if (!eng) {
        err << "gemelas: " << error << '\n';
        return 2;
    }
    ShowPlayerData(*eng, out);
    return 0;
}

}  // namespace data
