#pragma once
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

using ScreenParams = std::vector<std::pair<std::string, std::string>>;

/// `--screen NAME [--param KEY=VALUE]...`: opens NAME as if it had been reached through the
/// menus. First it brings up what the start-up sequence would — the analytics service started
/// and awaited (at most 15 s of game time), the player data loaded, the deck catalogue built
/// and its first download pass started — skipping only the prompts (age, update, consent,
/// ads). The deck, board and level-map screens get the game type the main menu would have
/// chosen for them. Then the parameters become the screen parameters and NAME opens. The
/// link's node removes itself once the screen is asked for.
class DeepLink : public engine::Component {
public:
    /// Seconds of game time the link waits for the services; it checks them every frame, so
    /// the screen opens on the first frame they are ready.
    static constexpr double kEsperaServicioMaxima = 15;

    DeepLink(std::string screen, ScreenParams params) : screen_(std::move(screen)), params_(std::move(params)) {}

protected:
    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run();

    std::string screen_;
    ScreenParams params_;
};

/// Starts the link on a long-lived node "DeepLink"; the handle reads null once the screen
/// has been asked for.
engine::Ref<DeepLink> StartDeepLink(engine::Engine& engine, const std::string& screen, const ScreenParams& params);

}  // namespace app
