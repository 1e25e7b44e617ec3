#pragma once
#include "engine/scene/node.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace ui {

/// A part a screen's controller needs is not in the screen: a bug of the screen's builder,
/// which the screen's own tests catch. The message names the path and the type.
class MissingPart : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// The node at `path` under `from` (exact names, as `Node::Find`); logs and throws
/// `MissingPart` when there is none.
engine::Node& RequireNode(const engine::Node& from, std::string_view path);

/// Logs and throws `MissingPart` for a node without the component a controller needs.
[[noreturn]] void ThrowMissingComponent(const engine::Node& node, const char* mangledType);

/// The component T on the node at `path` under `from` (empty `path`: `from` itself); logs
/// and throws `MissingPart` naming what was missing.
template <class T>
T& Require(const engine::Node& from, std::string_view path = {}) {
    const engine::Node& node = path.empty() ? from : RequireNode(from, path);
    if (T* found = node.GetComponent<T>()) return *found;
    ThrowMissingComponent(node, typeid(T).name());
}


}  // namespace ui
