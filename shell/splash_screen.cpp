/*
 * Runs the start-up as one coroutine in which each stage is awaited before the next begins. Start
 * picks either the first-open screen or Inicializar, which works through the stages and finally
 * hands over to CargarMenu. The wait for the services is limited in time, while those for player
 * data, update check and consent last until their condition holds. Along the way SetProgress and
 * Marcar record the bar's values and the step times that ExposeState reports.
 */
#include "shell/splash_screen.h"

#include "data/global_data_manager.h"
#include "data/preference_keys.h"
#include "decks/content_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/i18n/localization.h"
#include "services/ads_control.h"
#include "services/consent_manager.h"
#include "services/services_manager.h"
#include "shell/sound_manager.h"
#include "shell/update_manager.h"
#include "ui/scene_param.h"
#include "ui/screen_names.h"
#include "util/barra.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace shell {
namespace {

constexpr const char* kSinIdiomaDelDispositivo =
    "The device language is not available in the current application. Loading default.";

// Finished and cancelled both end the wait in Inicializar; in every other state the splash screen
// stays.
bool Terminado(const UpdateManager& update) {
    return update.EstadoUpdate == enmEstadoUpdateApp::Finalizado || update.EstadoUpdate == enmEstadoUpdateApp::Cancelado;
}

}  // namespace

void SplashScreen::Start() {
    engine().SetTargetFrameRate(kFrameRate);
    engine().SetKeepScreenAwake(true);
    SetProgress(0);
    updateManager = node().GetComponent<UpdateManager>();
    // Settings reach the mixer as soon as the data is in, before the first sound plays.
    SoundManager::Instance();
    const engine::Preferences& prefs = engine().preferences();
    // Either value being non-zero is enough for a normal start: 0 sessions with a stored age goes
    // on here, and only 0 for both leads to the first-open screen.
    if (prefs.GetInt(data::pref::CANT_SESSION, 0) != 0 || prefs.GetInt(data::pref::AGE, 0) != 0)
        StartRoutine(Inicializar());
    else
        ui::SceneParam::Load(ui::screen::kFirstOpen);
}

engine::Routine SplashScreen::Inicializar() {
    Marcar("splash");
    co_await engine::NextFrame();
    engine::Routine servicios = EsperarServicios();
    co_await servicios;
    Marcar("analytics");
    SetProgress(10);

    data::GlobalDataManager& datos = data::GlobalDataManager::Instance();
    while (!datos.DatosInicializados()) co_await engine::WaitSeconds(kEsperaServicio);
    // Applies the levels at once instead of leaving it to the manager's next Update.
    SoundManager::Instance().SetSoundConfig();
    Marcar("player data");
    SetProgress(20);

    ElegirIdioma();
    SetProgress(30);
    co_await engine::NextFrame();

    if (UpdateManager* update = updateManager.get()) {
        // The condition holds a Ref instead of the raw pointer: if the component is destroyed
        // during the wait, the Ref turns empty, the condition becomes true and start-up goes on.
        const engine::Ref<UpdateManager> ref(update);
        auto terminado = [ref] { return !ref || Terminado(*ref); };
        co_await engine::WaitUntil(terminado);
        Marcar("update check");
    }

    engine::Log::Info("LOAD_SCREEN - inicializando Ads");
    if (services::ConsentManager* consent = ConsentManager.get()) {
        consent->GetConsentIfRequired();
        const engine::Ref<services::ConsentManager> ref(consent);
        auto hecho = [ref] { return !ref || ref->ConsetCheck; };
        co_await engine::WaitUntil(hecho);
    }
    Marcar("consent");
    SetProgress(40);
    co_await engine::NextFrame();

    services::AdsControl& ads = services::AdsControl::Instance();
    // Consent is shared with the ads node before InitAdsControl, so it is already in place when
    // the ads are set up.
    if (services::ConsentManager* consent = ConsentManager.get()) services::ShareConsentWith(ads.node(), *consent);
    ads.InitAdsControl();
    engine::Routine esperaAds = ads.WaitForAdsSdk();
    co_await esperaAds;
    Marcar("ads");
    SetProgress(50);

    decks::ContentManager::Instance().InitContent();
    engine::Log::Info("LOAD_SCREEN - End Init GAME");
    engine::Routine menu = CargarMenu();
    co_await menu;
}

engine::Routine SplashScreen::EsperarServicios() {
    co_await engine::NextFrame();
    services::ServicesManager& servicios = services::ServicesManager::Instance();
    servicios.InitServicios();
    const auto listo = [&servicios] {
        return servicios.Estado() != services::enmEstadoServicios::NoInicializado && servicios.RemoteConfigLoaded();
    };
    // Services that never become ready only cost time: after the last of the 50 waits the routine
    // ends normally and start-up goes on. If they are ready at once, this loop does not wait at
    // all.
    for (int esperas = 0; !listo() && esperas < kEsperasServicio; ++esperas)
        co_await engine::WaitSeconds(kEsperaServicio);
}

void SplashScreen::ElegirIdioma() {
    i18n::Localization& idiomas = i18n::Localization::Instance();
    data::GlobalDataManager& datos = data::GlobalDataManager::Instance();
    // An empty stored language means none has been settled yet, so the device's language is
    // applied and saved. When the device offers none, nothing is stored and the next start tries
    // again.
    if (datos.Idioma().empty()) {
        const std::optional<std::string> dispositivo = idiomas.DeviceLanguage();
        if (!dispositivo) {
            engine::Log::Warning(kSinIdiomaDelDispositivo);
        } else {
            idiomas.SetLanguage(*dispositivo);
            datos.SetIdioma(*dispositivo);
            datos.GuardarDatosConfig();
        }
    } else {
        idiomas.SetLanguage(datos.Idioma());
        services::ServicesManager::Instance().SetUserProp("app_language", datos.Idioma());
    }
    Marcar("language");
}

engine::Routine SplashScreen::CargarMenu() {
    co_await engine::NextFrame();
    const auto carga = engine().screens().LoadAsync(ui::screen::kMenu);
    // Keeps the menu from taking over while it loads; the loop below lifts this once progress
    // reaches 0.9.
    carga->allowSceneActivation = false;
    while (!carga->isDone) {
        // The load fills the second half of the bar: a progress of 0.5 gives 50 + 50 * 0.5 = 75.
        SetProgress(50 + 50 * carga->progress);
        if (carga->progress >= 0.9f) {
            // Tested before the flag is set, so the step is marked once even if later frames come
            // through here again.
            if (!carga->allowSceneActivation) Marcar("menu loaded");
            carga->allowSceneActivation = true;
            SetProgress(100);
        }
        co_await engine::NextFrame();
    }
}

void SplashScreen::SetProgress(float valor) {
    // Only a repeat of the last value is dropped: 10, 10, 20 is stored as 10, 20.
    if (valores_.empty() || valores_.back() != valor) valores_.push_back(valor);
    if (util::Barra* barra = progress.get()) barra->Valor = valor;
}

void SplashScreen::Marcar(const std::string& paso) {
    const double t = engine().time().realTime;
    pasos_.push_back({paso, t});
    char text[96];
    // The text is cut to fit the 96 bytes, so a long step name may be shortened in the log but
    // stays whole in pasos_.
    std::snprintf(text, sizeof text, "start-up: %s at %.2f s", paso.c_str(), t);
    engine::Log::Info(text);
}

void SplashScreen::ExposeState(nlohmann::json& state) const {
    nlohmann::json pasos = nlohmann::json::array();
    for (const Paso& p : pasos_) pasos.push_back({{"paso", p.nombre}, {"segundos", p.segundos}});
    state["pasos"] = std::move(pasos);
    state["valores"] = valores_;
}

}  // namespace shell
