/*
 * Runs the main menu screen. On creation it looks up its panels and buttons by node path and ties
 * the buttons to its methods. At the start it logs the view, counts the session, may offer the
 * rating panel and then sets up the promotion, which is told whether the rating was offered. From
 * then on the buttons and the back key drive it; the four game buttons share one delayed path that
 * stores the game type and loads the next screen.
 */
#include "shell/menu_manager.h"

#include "data/enm_tipo_juego.h"
#include "data/global_data_manager.h"
#include "data/preference_keys.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "platform/analytics/standard_names.h"
#include "platform/i18n/localization.h"
#include "platform/share/share_sheet.h"
#include "services/event_ids.h"
#include "services/remote_keys.h"
#include "services/services_manager.h"
#include "shell/button_sound.h"
#include "shell/menu_more_games.h"
#include "shell/settings_manager.h"
#include "shell/sound_manager.h"
#include "shell/store_pages.h"
#include "shell/ui_idioma.h"
#include "shell/ui_rate_app.h"
#include "ui/game_button.h"
#include "ui/parts.h"
#include "ui/screen_names.h"

#include <nlohmann/json.hpp>

namespace shell {
namespace {

constexpr const char* kScreenName = "Menu";
constexpr const char* kScreenClass = "MenuManager";

bool Mostrado(const engine::Node* n) { return n && n->activeInHierarchy(); }

}  // namespace

// The controller sits directly under the screen's root, so its parent is where the lookups start.
// The panels and buttons must already exist under these exact paths; a node renamed in the builder
// has to be renamed here too.
void MenuManager::Awake() {
    const engine::Node& root = *node().parent();
    const engine::Node& canvas = ui::RequireNode(root, "MainCanvas");
    menuSalir = &ui::RequireNode(canvas, "menuSalir");
    menuConfiguracion = &ui::Require<SettingsManager>(canvas, "menuConfiguracion");
    PanelIdioma = &ui::Require<UIIdioma>(canvas, "PanelIdioma");
    PanelRateApp = &ui::Require<UIRateApp>(canvas, "PanelRateApp");
    MoreGames = &ui::Require<MenuMoreGames>(canvas, "MoreGames");
    const engine::Node& contenido = ui::RequireNode(canvas, "SafeArea/Contenido");
    botonMasJuegos = &ui::RequireNode(contenido, "Barra/OpenMoreGames");
    botonShare = &ui::RequireNode(contenido, "Barra/Share");
    const auto bind = [this](const engine::Node& from, const char* path, void (MenuManager::*accion)()) {
        auto& boton = ui::Require<ui::GameButton>(from, path);
        subs_.Add(boton, boton.onClick, [this, accion] { (this->*accion)(); });
    };
    bind(contenido, "Botones/LoadSceneGame", &MenuManager::LoadSceneGame);
    bind(contenido, "Botones/LoadSceneGameVs", &MenuManager::LoadSceneGameVs);
    bind(contenido, "Botones/LoadSceneGameNiveles", &MenuManager::LoadSceneGameNiveles);
    bind(contenido, "Botones/LoadSceneGameOnline", &MenuManager::LoadSceneGameOnline);
    bind(contenido, "Barra/OpenSettings", &MenuManager::OpenSettings);
    bind(contenido, "Barra/Share", &MenuManager::Share);
    bind(contenido, "Barra/OpenMoreGames", &MenuManager::OpenMoreGames);
    bind(*menuSalir, "Caja/Botones/SalirAplicacion", &MenuManager::SalirAplicacion);
    bind(*menuSalir, "Caja/Botones/CerrarMenuSalir", &MenuManager::CerrarMenuSalir);
}

void MenuManager::Start() {
    services::ServicesManager& servicios = services::ServicesManager::Instance();
    servicios.LogEvent(analytics::kEventScreenView, {{analytics::kParameterScreenName, kScreenName},
                                                     {analytics::kParameterScreenClass, kScreenClass}});
    data::GlobalDataManager& datos = data::GlobalDataManager::Instance();
    menuSalirActivo = false;
    // The language panel opens by itself only when this is a first run and no language is stored
    // yet.
    if (datos.esPrimeraCorrida() && datos.Idioma().empty())
        if (UIIdioma* idioma = PanelIdioma.get()) idioma->Show();
    if (datos.GetAppStart()) ContarSesion();
    // The rating offer is decided first because Promocion holds back its own popup when it gets
    // true.
    const bool rate = OfrecerRate();
    Promocion(rate);
}

// c is the count before this session and c + 1 is stored, so c == 4 means the fifth session and c
// == 9 the tenth. Once 50 is stored, the method returns at once and the count stays there.
void MenuManager::ContarSesion() {
    engine::Preferences& prefs = engine().preferences();
    const int c = prefs.GetInt(data::pref::CANT_SESSION, 0);
    if (c >= kMaxSesiones) return;
    prefs.SetInt(data::pref::CANT_SESSION, c + 1);
    prefs.Save();
    services::ServicesManager& servicios = services::ServicesManager::Instance();
    if (c == 9)
        servicios.LogEvent(services::EventIds::event_session_10);
    else if (c == 4)
        servicios.LogEvent(services::EventIds::event_session_5);
}

// n includes the present offer: the first and second pass false to setDontRate, the third and
// later pass true. The result says that an offer was due, and is true even if the panel reference
// is empty.
bool MenuManager::OfrecerRate() {
    if (!data::GlobalDataManager::Instance().MuestraRate()) return false;
    engine::Log::Info("Mostrar popup rate app");
    engine::Preferences& prefs = engine().preferences();
    const int n = prefs.GetInt(data::pref::CANT_INICIOS_RATE, 0) + 1;
    prefs.SetInt(data::pref::CANT_INICIOS_RATE, n);
    if (UIRateApp* rate = PanelRateApp.get()) {
        rate->node().SetActive(true);
        rate->setDontRate(n > 2);
    }
    services::ServicesManager::Instance().LogEvent(services::EventIds::event_rate_open, "Cantidad", n);
    return true;
}

void MenuManager::Promocion(bool rateMostrado) {
    services::ServicesManager& servicios = services::ServicesManager::Instance();
    if (servicios.Disponible())
        gamePromotion = static_cast<int>(servicios.RemoteLong(services::RemoteKeys::game_promotion, 0));
    engine::Node* boton = botonMasJuegos.get();
    // With three icons, the numbers 0, 1 and 2 promote a game. Any other, such as -1 or 3, hides
    // the button and returns, so the popup below cannot open either.
    if (gamePromotion < 0 || static_cast<std::size_t>(gamePromotion) >= pormIcons.size()) {
        if (boton) boton->SetActive(false);
        return;
    }
    if (boton) {
        boton->SetActive(true);
        if (engine::Node* icono = boton->Find("promIcon"))
            if (auto* image = icono->GetComponent<engine::Image>()) image->SetSprite(pormIcons[gamePromotion]);
    }
    data::GlobalDataManager& datos = data::GlobalDataManager::Instance();
    engine::Preferences& prefs = engine().preferences();
    // The popup needs 20 games played: 19 is too few. Its flag goes from 0 to 1 and is saved
    // before the panel opens, so it comes up once. When the rating was offered the flag stays 0,
    // and a later visit to the menu can still open it.
    if (!rateMostrado && prefs.GetInt(data::pref::MAS_JUEGOS_POPUP, 0) == 0 &&
        datos.CantJugadasHistoricas() >= kJugadasPopupMasJuegos) {
        prefs.SetInt(data::pref::MAS_JUEGOS_POPUP, 1);
        prefs.Save();
        if (MenuMoreGames* panel = MoreGames.get()) {
            // SetGame comes first so that the panel has its game number when OnEnable redraws it.
            panel->SetGame(gamePromotion, "on_start");
            panel->node().SetActive(true);
        }
    }
}

void MenuManager::Update() {
    if (!engine().input().backPressed()) return;
    // One press closes one thing. The language panel lies above the settings on the canvas, so it
    // is tested first; the other order would close the panel underneath.
    if (UIIdioma* idioma = PanelIdioma.get(); idioma && idioma->shown()) {
        idioma->Hide();
    } else if (SettingsManager* ajustes = menuConfiguracion.get(); ajustes && ajustes->shown()) {
        ajustes->Hide();
    } else {
        MostrarSalir(!menuSalirActivo);
    }
}

// Sets the panel and the flag together. Update toggles by the flag, so switching the panel
// elsewhere would put the two out of step.
void MenuManager::MostrarSalir(bool show) {
    if (engine::Node* salir = menuSalir.get()) salir->SetActive(show);
    menuSalirActivo = show;
}

void MenuManager::Cambiar(int tipoJuego, const char* screen) {
    // The type is stored after the button delay and just before the load, so it is set when the
    // next screen is built. Only the pointer in screen is captured: the text must outlive the
    // delay, as a string constant does.
    ConDemoraBoton(*this, [this, tipoJuego, screen] {
        data::GlobalDataManager::SetTipoJuegoSeleccionado(static_cast<data::enmTipoJuego>(tipoJuego));
        engine().screens().Load(screen);
    });
}

void MenuManager::LoadSceneGame() { Cambiar(static_cast<int>(data::enmTipoJuego::JuegoRapido), ui::screen::kDeck); }

void MenuManager::LoadSceneGameVs() { Cambiar(static_cast<int>(data::enmTipoJuego::Multiplayer), ui::screen::kDeckMulti); }

void MenuManager::LoadSceneGameNiveles() { Cambiar(static_cast<int>(data::enmTipoJuego::Normal), ui::screen::kNiveles); }

void MenuManager::LoadSceneGameOnline() { Cambiar(static_cast<int>(data::enmTipoJuego::Online), ui::screen::kOnlineMenu); }

void MenuManager::OpenSettings() {
    SoundManager::Instance().PlayBoton();
    if (SettingsManager* ajustes = menuConfiguracion.get()) ajustes->Show();
}

void MenuManager::OpenMoreGames() {
    SoundManager::Instance().PlayBoton();
    if (MenuMoreGames* panel = MoreGames.get()) {
        panel->SetGame(gamePromotion, "porm_button");
        panel->node().SetActive(true);
    }
}

void MenuManager::Share() {
    // Share's button is built with Sound::Now, so no sound is played here, unlike in OpenSettings
    // and OpenMoreGames, whose buttons are silent.
    services::ServicesManager::Instance().LogEvent(services::EventIds::event_share);
    i18n::Localization& loc = i18n::Localization::Instance();
    const std::string texto = loc.Text("Share.Text") + " " + StorePage(kStoreApp);
    share::ShareSheet::Instance().Share(texto, loc.Text("Share.Copiado"));
}

void MenuManager::SalirAplicacion() {
    engine::Log::Info("Quit app");
    // Saving before Quit writes preferences set since the last save, such as the offer count from
    // OfrecerRate.
    engine().preferences().Save();
    engine().Quit();
}

void MenuManager::CerrarMenuSalir() {
    SoundManager::Instance().PlayBoton();
    MostrarSalir(false);
}

void MenuManager::ExposeState(nlohmann::json& state) const {
    state["menuSalirActivo"] = menuSalirActivo;
    state["gamePromotion"] = gamePromotion;
    state["pormIcons"] = pormIcons.size();
    state["botonMasJuegos"] = Mostrado(botonMasJuegos.get());
    state["PanelIdioma"] = PanelIdioma && PanelIdioma->shown();
    state["menuConfiguracion"] = menuConfiguracion && menuConfiguracion->shown();
    state["PanelRateApp"] = PanelRateApp && PanelRateApp->node().activeInHierarchy();
    state["MoreGames"] = MoreGames && MoreGames->node().activeInHierarchy();
    state["menuSalir"] = Mostrado(menuSalir.get());
}

}  // namespace shell
