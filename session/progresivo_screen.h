#pragma once
#include "ui/screen_names.h"

namespace engine {
class Node;
}

namespace session {

inline constexpr const char* kProgresivoScreen = ui::screen::kProgresivo;

/// Builds the solo game screen "Progresivo" under `root`: the shared game-screen layout with
/// the moves, time and points displays, the pause, results and load-error panels, and the
/// controller `LevelManager` on the node "LevelManager" wired to them.
void BuildProgresivoScreen(engine::Node& root);

}  // namespace session
