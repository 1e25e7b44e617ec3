#pragma once

namespace engine {
class Engine;
}

namespace app {

/// Registers every screen and template of the game with the engine (the composition root).
void RegisterScreens(engine::Engine& engine);

}  // namespace app
