/*
 * Opens one screen directly, from a routine that gives way to the engine between frames while it
 * waits. StartDeepLink puts the component on a child of the persistent root, Start launches Run,
 * and Run ends by destroying that node. The player data is awaited before the ad control and the
 * deck catalogue are started, and the game type is set before the screen loads.
 */
#include "app/lib/deep_link.h"

#include "data/global_data_manager.h"
#include "decks/content_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/ads_control.h"
#include "services/services_manager.h"
#include "ui/scene_param.h"

#include <map>
#include <memory>

namespace app {
namespace {
// The game type the main menu sets before it opens each of these screens.
void TipoJuegoDelMenu(const std::string& screen) {
    static const std::map<std::string, data::enmTipoJuego> tipos = {
        {"M_Deck", data::enmTipoJuego::JuegoRapido},       {"M_Nivel", data::enmTipoJuego::JuegoRapido},
        {"M_Deck_Multi", data::enmTipoJuego::Multiplayer}, {"M_Nivel_Multi", data::enmTipoJuego::Multiplayer},
        {"Menu_Niveles", data::enmTipoJuego::Normal},
    };
    // A screen that is not in the table leaves the selected game type as it was.
    if (const auto it = tipos.find(screen); it != tipos.end())
        data::GlobalDataManager::SetTipoJuegoSeleccionado(it->second);
}
}  // namespace

engine::Routine DeepLink::Run() {
    auto& servicios = services::ServicesManager::Instance();
    servicios.InitServicios();
    const auto listo = [&servicios] {
        return servicios.Estado() != services::enmEstadoServicios::NoInicializado && servicios.RemoteConfigLoaded();
    };
    const double limite = engine().time().scaledTime + kEsperaServicioMaxima;
    while (!listo() && engine().time().scaledTime < limite) co_await engine::NextFrame();
    if (!listo()) engine::Log::Warning("deep link: the analytics service is not ready after 15 s; going on without it");

    // Unlike the wait for the services, this one has no limit: the screen opens only once the
    // player data is loaded.
    data::GlobalDataManager& datos = data::GlobalDataManager::Instance();
    while (!datos.DatosInicializados()) co_await engine::NextFrame();

    // The hint and ticket menus need the ad SDK; it takes requests while it starts.
    services::AdsControl::Instance().InitAdsControl();

    decks::ContentManager::Instance().InitContent();
    TipoJuegoDelMenu(screen_);

    if (params_.empty()) {
        engine().screens().Load(screen_);
    } else {
        auto map = std::make_shared<ui::SceneParam::Map>();
        // When a key is given twice the later value wins: "a=1" then "a=2" leaves a at 2.
        for (const auto& [key, value] : params_) (*map)[key] = value;
        ui::SceneParam::Load(screen_, map);
    }
    node().Destroy();
}

engine::Ref<DeepLink> StartDeepLink(engine::Engine& engine, const std::string& screen, const ScreenParams& params) {
    engine::Node& node = engine.persistentRoot().CreateChild("DeepLink");
    return &node.AddComponent<DeepLink>(screen, params);
}

}  // namespace app
