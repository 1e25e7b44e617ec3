#pragma once
// The main menu's controllers on a bare screen of plain nodes: the panels and parts they are
// given in the layout, without the look, so the rules can be checked one by one.
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "platform/i18n/localization.h"
#include "shell/item_idioma.h"
#include "shell/menu_manager.h"
#include "shell/menu_more_games.h"
#include "shell/rate_stars.h"
#include "shell/settings_manager.h"
#include "shell/toggle_button.h"
#include "shell/ui_idioma.h"
#include "shell/ui_rate_app.h"
#include "tests/data/manager_test_support.h"

namespace menu_test {

inline engine::TexturePtr Pic(const std::string& name) { return engine::Texture::Solid(name, 4, 0xffffffffu); }

inline shell::ToggleButton& Switch(engine::Node& parent, const std::string& name) {
    engine::Node& n = parent.CreateChild(name);
    n.AddComponent<engine::Image>();
    auto& t = n.AddComponent<shell::ToggleButton>();
    t.ImagenOn = Pic(name + "_on");
    t.ImagenOff = Pic(name + "_off");
    return t;
}

inline void BuildBareMenu(engine::Node& root) {
    engine::Node& canvas = root.CreateChild("MainCanvas");
    auto& menu = canvas.CreateChild("MenuManager").AddComponent<shell::MenuManager>();
    menu.pormIcons = {Pic("prom_0"), Pic("prom_1"), Pic("prom_2")};
    engine::Node& mas = canvas.CreateChild("botonMasJuegos");
    mas.CreateChild("promIcon").AddComponent<engine::Image>();
    menu.botonMasJuegos = &mas;
    menu.botonShare = &canvas.CreateChild("botonShare");

    engine::Node& more = canvas.CreateChild("MoreGames");
    auto& moreGames = more.AddComponent<shell::MenuMoreGames>();
    moreGames.Iconos = menu.pormIcons;
    more.SetActive(false);
    menu.MoreGames = &moreGames;

    engine::Node& rateNode = canvas.CreateChild("PanelRateApp");
    auto& rate = rateNode.AddComponent<shell::UIRateApp>();
    rate.btnDontRate = &rateNode.CreateChild("DontRate");
    auto& stars = rateNode.AddComponent<shell::RateStars>();
    for (int i = 1; i <= 5; ++i) stars.Estrellas.emplace_back(&Switch(rateNode, "Estrella" + std::to_string(i)));
    stars.BotonEnviar = &rateNode.CreateChild("RateNow").AddComponent<engine::Button>();
    rateNode.SetActive(false);
    menu.PanelRateApp = &rate;

    engine::Node& ajustesNode = canvas.CreateChild("menuConfiguracion");
    auto& ajustes = ajustesNode.AddComponent<shell::SettingsManager>();
    ajustes.BotonMusica = &Switch(ajustesNode, "ToggleMusica");
    ajustes.BotonSonido = &Switch(ajustesNode, "ToggleSonido");
    ajustes.BotonDorso = &Switch(ajustesNode, "ToggleAyuda");
    ajustes.iconoImagen = &ajustesNode.CreateChild("Bandera").AddComponent<engine::Image>();
    ajustesNode.SetActive(false);
    menu.menuConfiguracion = &ajustes;

    engine::Node& idiomaNode = canvas.CreateChild("PanelIdioma");
    auto& idioma = idiomaNode.AddComponent<shell::UIIdioma>();
    engine::Node& plantilla = idiomaNode.CreateChild("Plantilla");
    plantilla.AddComponent<engine::Button>();
    plantilla.AddComponent<shell::ItemIdioma>();
    plantilla.CreateChild("TextoIdioma").AddComponent<engine::Label>();
    plantilla.CreateChild("Flag").AddComponent<engine::Image>(Pic("plantilla"));
    plantilla.CreateChild("Selected");
    plantilla.SetActive(false);
    idioma.ItemIdiomaPlantilla = &plantilla;
    idioma.PanelContenedor = &idiomaNode.CreateChild("Contenedor");
    idiomaNode.SetActive(false);
    menu.PanelIdioma = &idioma;
    ajustes.uiIdioma = &idioma;

    engine::Node& salir = canvas.CreateChild("menuSalir");
    salir.SetActive(false);
    menu.menuSalir = &salir;
}

class MenuTest : public data_test::ManagerTest {
protected:
    static constexpr const char* kScreen = "MenuPrueba";

    void SetUp() override {
        ManagerTest::SetUp();
        RegisterOtherScreens();
    }
    void RegisterOtherScreens() {
        for (const char* name : {"M_Deck", "M_Deck_Multi", "Menu_Niveles", "JuegoOnline_Menu", "Otra"})
            engine->screens().Register(name, [](engine::Node&) {});
    }
    /// A new run of the app on the same data folder: a new engine, managers made afresh.
    void NewRun() {
        StartEngine();
        RegisterOtherScreens();
    }
    /// Opens the menu and runs its first frame.
    shell::MenuManager& OpenMenu() {
        engine->screens().Register(kScreen, BuildBareMenu);
        engine->screens().Load(kScreen);
        engine->Frame();
        engine->Frame();
        return *Menu();
    }
    shell::MenuManager* Menu() const { return engine->FindComponent<shell::MenuManager>(); }
    template <class T>
    T& Part() const {
        T* t = engine->screens().currentRoot()->GetComponentInChildren<T>(true);
        EXPECT_NE(t, nullptr);
        return *t;
    }
    bool Shown(const char* name) const {
        const engine::Node* n = engine->FindNode(std::string("MainCanvas/") + name);
        return n && n->activeInHierarchy();
    }
    int Pref(const char* key) const { return engine->preferences().GetInt(key, 0); }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& name : EventNames()) n += name == event;
        return n;
    }
    /// The last logged event of that name (null when none).
    nlohmann::json Last(const std::string& event) const {
        nlohmann::json found;
        for (const auto& e : Events())
            if (e.value("event", "") == event) found = e;
        return found;
    }
};

}  // namespace menu_test
