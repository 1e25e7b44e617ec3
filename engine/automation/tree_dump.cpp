/*
 * Turns a node and everything below it into nested JSON, one object of the same shape per node.
 * Inactive nodes are included, marked by their active flag.
 */
#include "engine/automation/tree_dump.h"

#include "engine/automation/script_runner.h"
#include "engine/scene/node.h"

namespace engine {

nlohmann::json DumpNode(const Node& node) {
    nlohmann::json j;
    j["name"] = node.name();
    j["path"] = node.Path();
    j["active"] = node.activeInHierarchy();
    j["tag"] = node.tag();
    std::optional<std::string> text;
    // The first component with a text wins, but children are not searched as FindLabel does: a
    // caption held by a child leaves this null.
    for (std::size_t i = 0; i < node.componentCount() && !text; ++i) text = node.component(i)->DisplayText();
    j["text"] = text ? nlohmann::json(*text) : nlohmann::json(nullptr);
    if (auto r = node.WorldRect())
        j["rect"] = {{"x", r->x}, {"y", r->y}, {"w", r->w}, {"h", r->h}};
    else
        j["rect"] = nullptr;
    nlohmann::json components = nlohmann::json::array();
    // One object shared by all the node's components, filled in their order, so their keys share
    // one namespace.
    nlohmann::json state = nlohmann::json::object();
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        const Component* c = node.component(i);
        components.push_back(c->TypeName());
        c->ExposeState(state);
    }
    j["components"] = std::move(components);
    j["state"] = std::move(state);
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < node.childCount(); ++i) children.push_back(DumpNode(*node.child(i)));
    j["children"] = std::move(children);
    return j;
}

}  // namespace engine
