#pragma once
#include <nlohmann/json.hpp>

namespace engine {

class Node;

/// A node and its subtree as JSON: name, path, active, tag, text, rect, components, state,
/// children. The driver's `dump` writes this for the open screen.
nlohmann::json DumpNode(const Node& node);

}  // namespace engine
