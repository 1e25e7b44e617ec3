#include "app/lib/screens.h"

#include "app/lib/test_screen.h"
#include "board/board_templates.h"
#include "engine/core/engine.h"
#include "session/progresivo_screen.h"
#include "session/versus_screen.h"

namespace app {

void RegisterScreens(engine::Engine& engine) {
    auto& screens = engine.screens();
    screens.Register("EngineTest", BuildTestScreen);
    board::RegisterBoardTemplates(engine);
    screens.Register(session::kProgresivoScreen, session::BuildProgresivoScreen);
    screens.Register("JuegoMultijugador", session::BuildJuegoMultijugador);
    // Until the start-up screen exists the game opens on the engine's test screen.
    if (!screens.Has("Splash")) screens.Register("Splash", BuildTestScreen);
}

}  // namespace app
