#pragma once

namespace engine {
class Node;
}

namespace session {

/// Builds the versus game screen "JuegoMultijugador" under `root`: the shared game layout with
/// both sides' score cards in the header, the start countdown, the pause, results and
/// load-error panels, and the controller `LevelManagerVs` on the node "LevelManagerVs".
void BuildJuegoMultijugador(engine::Node& root);

}  // namespace session
