// Screenshots of the menu and each of its panels in Spanish and German (the longest texts),
// for a person to look at (written to the artifacts folder).
#include "tests/shell/menu_fixture.h"

#include <filesystem>

namespace menu_test {
namespace {

class MenuScreenshotTest : public MenuTest {
protected:
    void Shot(const std::string& name) {
        RunSeconds(0.4);  // panels fade in
        EngineTest::Shot(name, 20000);
    }
    void Close(const char* panel) { engine->FindNode(std::string("MainCanvas/") + panel)->SetActive(false); }
};

TEST_F(MenuScreenshotTest, TheMenuAndEveryPanelInTwoLanguages) {
    StartServices({{"game_promotion", 1}});
    Manager().SetIdioma("es");
    for (const char* code : {"es", "de"}) {
        i18n::Localization::Instance().SetLanguage(code);
        shell::MenuManager& menu = OpenMenu();
        const std::string c = code;
        Shot("menu_" + c + ".png");
        menu.OpenSettings();
        Shot("menu_settings_" + c + ".png");
        Part<shell::SettingsManager>().ShowIdioma();
        Shot("menu_language_" + c + ".png");
        Close("PanelIdioma");
        Close("menuConfiguracion");
        Part<shell::UIRateApp>().node().SetActive(true);
        Part<shell::UIRateApp>().setDontRate(true);
        Part<shell::RateStars>().SetValor(4);
        Shot("menu_rate_" + c + ".png");
        Close("PanelRateApp");
        menu.OpenMoreGames();
        Shot("menu_more_games_" + c + ".png");
        Close("MoreGames");
        engine->input().PushBack();
        Shot("menu_quit_" + c + ".png");
    }
}

}  // namespace
}  // namespace menu_test
