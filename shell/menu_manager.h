#pragma once
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

#include <string>
#include <vector>

namespace shell {

class MenuMoreGames;
class SettingsManager;
class UIIdioma;
class UIRateApp;

/// The controller of "Menu": counts app sessions, offers the rating prompt when it is due,
/// promotes one of the maker's games, leads to the four game types, opens the settings and
/// language panels, shares a link to the app and asks before quitting. The back key closes
/// the language panel, else the settings panel, else toggles the quit panel. It finds its
/// panels and buttons on its screen when it comes into being (see menu_screen.h).
class MenuManager : public engine::Component {
public:
    static constexpr int kMaxSesiones = 50;
    static constexpr int kJugadasPopupMasJuegos = 20;

    engine::Ref<engine::Node> menuSalir;
    engine::Ref<SettingsManager> menuConfiguracion;
    engine::Ref<engine::Node> botonMasJuegos;  ///< has a child "promIcon"
    engine::Ref<engine::Node> botonShare;
    engine::Ref<UIIdioma> PanelIdioma;
    engine::Ref<UIRateApp> PanelRateApp;
    std::vector<engine::TexturePtr> pormIcons;
    bool menuSalirActivo = false;
    int gamePromotion = 0;
    engine::Ref<MenuMoreGames> MoreGames;

    // The menu's buttons.
    void LoadSceneGame();
    void LoadSceneGameVs();
    void LoadSceneGameNiveles();
    void LoadSceneGameOnline();
    void OpenSettings();
    void OpenMoreGames();
    void Share();
    void SalirAplicacion();
    void CerrarMenuSalir();

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ContarSesion();
    bool OfrecerRate();
    void Promocion(bool rateMostrado);
    void Cambiar(int tipoJuego, const char* screen);
    void MostrarSalir(bool show);

    ui::Subscriptions subs_;
};

}  // namespace shell
