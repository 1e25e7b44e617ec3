// The main menu as the window draws it, only what changed each frame, against whole frames:
// its opening, the settings panel and the language list over it, and the quit panel.
#include "tests/shell/menu_fixture.h"
#include "tests/support/kept_picture.h"

#include <cstdint>
#include <string>

namespace menu_test {
namespace {

class MenuRedrawTest : public MenuTest {
protected:
    MenuRedrawTest() { screenSize = {720, 1280}; }  // the window's size in `./dev perf`
    std::uint64_t DrawAndCheck(const std::string& what, int frames) {
        return testing_support::ExpectChangesDrawnAsWhole(*engine, kept, what, frames);
    }
    void Back() { engine->input().PushBack(); }
    testing_support::KeptPicture kept{true, 720, 1280};
};

TEST_F(MenuRedrawTest, TheMenusChangesDrawnAloneGiveTheWholeFrame) {
    StartServices();
    shell::MenuManager& menu = OpenMenu();
    DrawAndCheck("the menu opening", 90);
    menu.OpenSettings();
    EXPECT_GT(DrawAndCheck("the settings panel", 30), 0u);
    Part<shell::SettingsManager>().ShowIdioma();
    DrawAndCheck("the language list", 30);
    Back();
    DrawAndCheck("the language list closing", 30);
    Back();
    DrawAndCheck("the settings panel closing", 30);
    Back();
    DrawAndCheck("the quit panel", 30);
}

}  // namespace
}  // namespace menu_test
