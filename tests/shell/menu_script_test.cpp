// The menu through the automation driver: every panel and every game-type screen is reached by
// taps on node paths, as a script would.
#include "engine/automation/script_runner.h"
#include "tests/shell/menu_fixture.h"
#include "ui/screen_names.h"

#include <sstream>

namespace menu_test {
namespace {

class MenuScriptTest : public MenuTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        app::RegisterScreens(*engine);  // only the screens the game has
        StartServices({{"game_promotion", 0}});
        Manager().SetIdioma("es");
        OpenMenu();
    }
    // The runner returns 0 when the script succeeds. Its messages go to a string stream, so a
    // failure prints them with the test result.
    void Run(const std::string& script) {
        std::ostringstream err;
        engine::ScriptRunner runner(*engine, err);
        EXPECT_EQ(runner.RunText(script), 0) << err.str();
    }
};

// One visit walks through all the panels. Picking "en" closes the language list and changes the
// title of the settings panel still open beneath it. The music switch is tapped once, so music
// ends up off.
TEST_F(MenuScriptTest, EveryPanelOpensAndClosesByTaps) {
    Run(R"(
tap MainCanvas/SafeArea/Contenido/Barra/OpenSettings
frames 10
expect MainCanvas/menuConfiguracion/Caja/Interruptores/ToggleMusica
tap MainCanvas/menuConfiguracion/Caja/Interruptores/ToggleMusica
tap MainCanvas/menuConfiguracion/Caja/ShowIdioma
frames 10
tap MainCanvas/PanelIdioma/Caja/Contenedor/en
wait 1
expect-hidden MainCanvas/PanelIdioma
expect-text MainCanvas/menuConfiguracion/Caja/Titulo Settings
tap MainCanvas/menuConfiguracion/Caja/CloseSettings
wait 1
expect-hidden MainCanvas/menuConfiguracion
expect-text MainCanvas/SafeArea/Contenido/Botones/LoadSceneGame "Quick game"
tap MainCanvas/SafeArea/Contenido/Barra/OpenMoreGames
frames 10
expect-text MainCanvas/MoreGames/Caja/Nombre "Letras Locas"
tap MainCanvas/MoreGames/Caja/BotonCerrar
wait 1
expect-hidden MainCanvas/MoreGames
tap MainCanvas/SafeArea/Contenido/Barra/Share
back
frames 5
expect MainCanvas/menuSalir/Caja/Botones/CerrarMenuSalir
tap MainCanvas/menuSalir/Caja/Botones/CerrarMenuSalir
expect-hidden MainCanvas/menuSalir
)");
    EXPECT_FALSE(Manager().GameMusic());
    EXPECT_EQ(Manager().Idioma(), "en");
    // The settings file is loaded again here, so a language changed only in memory would fail.
    EXPECT_EQ(data::GlobalDataManager::CargarDatosConfig(Manager().rutaSettings()).idioma, "en");
    EXPECT_EQ(Count("ShareMainClick"), 1);
}

TEST_F(MenuScriptTest, TheRatingPromptsButtonsAnswerTaps) {
    Part<shell::UIRateApp>().node().SetActive(true);
    Run(R"(
frames 10
tap MainCanvas/PanelRateApp/Caja/Estrellas/Estrella4
tap MainCanvas/PanelRateApp/Caja/RateNow
frames 5
expect-hidden MainCanvas/PanelRateApp
)");
    // The panel is hidden by now, but Part also searches inactive nodes, so the stars can still be
    // read.
    EXPECT_EQ(Part<shell::RateStars>().ValorEstrellas, 4);
    EXPECT_FALSE(Manager().RateApp());
}

TEST_F(MenuScriptTest, EveryGameTypeButtonOpensItsScreen) {
    const std::pair<const char*, const char*> buttons[] = {
        {"LoadSceneGame", ui::screen::kDeck},
        {"LoadSceneGameVs", ui::screen::kDeckMulti},
        {"LoadSceneGameNiveles", ui::screen::kNiveles},
        {"LoadSceneGameOnline", ui::screen::kOnlineMenu},
    };
    for (const auto& [button, screen] : buttons) {
        if (!engine->screens().Has(screen)) continue;  // the menu stays until that screen exists
        // The last button led away from the menu, so it is opened again. The script then waits for
        // the new screen, since a button with sound on changes it only after the beep.
        OpenMenu();
        Run(std::string("tap MainCanvas/SafeArea/Contenido/Botones/") + button + "\nuntil-screen " + screen + " 5\n");
    }
}

}  // namespace
}  // namespace menu_test
