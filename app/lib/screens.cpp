/*
 * Connects each screen name to the function that builds the screen, so the rest of the program can
 * open screens by name alone. It also tells the UI kit where to find its button sound, through a
 * function that fetches the sound manager when called.
 */
#include "app/lib/screens.h"

#include "app/lib/test_screen.h"
#include "board/board_templates.h"
#include "decks/board_screen.h"
#include "decks/deck_screen.h"
#include "decks/level_map_screen.h"
#include "engine/core/engine.h"
#include "session/progresivo_screen.h"
#include "session/versus_screen.h"
#include "shell/menu_juego_online.h"
#include "shell/menu_screen.h"
#include "shell/sound_manager.h"
#include "shell/startup_screens.h"
#include "ui/button_sound.h"
#include "ui/screen_names.h"

namespace app {

// Call it once the engine exists and before a screen is looked up or loaded; RunGame and
// SoakPlayer::Create both do so.
void RegisterScreens(engine::Engine& engine) {
    auto& screens = engine.screens();
    // The kit's buttons beep through the one sound manager.
    ui::SetButtonSound([]() -> ui::ButtonSound* { return &shell::SoundManager::Instance(); });
    screens.Register(ui::screen::kEngineTest, BuildTestScreen);
    board::RegisterBoardTemplates(engine);
    screens.Register(ui::screen::kProgresivo, session::BuildProgresivoScreen);
    screens.Register(ui::screen::kMultijugador, session::BuildJuegoMultijugador);
    screens.Register(ui::screen::kOnlineMenu, shell::BuildJuegoOnlineMenu);
    screens.Register(ui::screen::kSplash, shell::BuildSplashScreen);
    screens.Register(ui::screen::kFirstOpen, shell::BuildFirstOpenScreen);
    screens.Register(ui::screen::kDeck, decks::BuildDeckScreen);
    screens.Register(ui::screen::kDeckMulti, decks::BuildDeckScreenMulti);
    // Both board names lead to the same builder, unlike the two deck names above, so a change to
    // BuildBoardScreen reaches both.
    screens.Register(ui::screen::kNivel, decks::BuildBoardScreen);
    screens.Register(ui::screen::kNivelMulti, decks::BuildBoardScreen);
    screens.Register(ui::screen::kNiveles, decks::BuildLevelMapScreen);
    screens.Register(ui::screen::kMenu, shell::BuildMenuScreen);
}

}  // namespace app
