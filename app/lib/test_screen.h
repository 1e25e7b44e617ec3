#pragma once

namespace engine {
class Node;
}

namespace app {

/// A screen that exercises the engine: something to look at and to click through.
void BuildTestScreen(engine::Node& root);

}  // namespace app
