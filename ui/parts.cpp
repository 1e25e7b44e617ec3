/*
 * Turns a failed lookup of a node or component into a logged error and a MissingPart exception, so
 * callers get a reference and need no null check. Both entry points build their message and end in
 * Missing, which logs before it throws.
 */
#include "ui/parts.h"

#include "engine/core/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace ui {
namespace {

// "session::UIPauseGame" -> "UIPauseGame".
std::string PlainName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // When demangling fails the mangled name is used instead, so the message still identifies the
    // type.
    std::string name = status == 0 && full ? full.get() : mangled;
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

[[noreturn]] void Missing(const std::string& message) {
    engine::Log::Error(message);
    throw MissingPart(message);
}

}  // namespace

engine::Node& RequireNode(const engine::Node& from, std::string_view path) {
    if (engine::Node* node = from.Find(path)) return *node;
    Missing("missing part " + std::string(path) + " under " + from.Path());
}

void ThrowMissingComponent(const engine::Node& node, const char* mangledType) {
    Missing("missing part " + node.Path() + " (" + PlainName(mangledType) + ")");
}

}  // namespace ui
