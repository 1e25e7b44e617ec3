#pragma once
// The main menu as the game builds it, with stand-ins for the screens it leads to.
#include "app/lib/screens.h"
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
#include "ui/toggle_button.h"
#include "shell/ui_idioma.h"
#include "shell/ui_rate_app.h"
#include "tests/data/manager_test_support.h"

namespace menu_test {

class MenuTest : public data_test::ManagerTest {
protected:
    static constexpr const char* kScreen = "Menu";

    void SetUp() override {
        ManagerTest::SetUp();
        RegisterOtherScreens();
    }
    void RegisterOtherScreens() {
        app::RegisterScreens(*engine);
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
    /// A panel ("PanelIdioma") or a node under the menu's content ("Barra/OpenMoreGames") is shown.
    bool Shown(const std::string& name) const {
        const engine::Node* n = engine->FindNode("MainCanvas/" + name);
        if (!n) n = engine->FindNode("MainCanvas/SafeArea/Contenido/" + name);
        EXPECT_NE(n, nullptr) << name;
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
