#pragma once
#include <string>

namespace engine {
class Node;
}

namespace ui {

/// A waiting indicator "<name>": a turning mark and a localised caption in a row `width`
/// wide (a menu that waits for a rewarded video, a download). It turns in real time.
engine::Node& Waiting(engine::Node& parent, const std::string& name, float width, const std::string& textKey);

}  // namespace ui
