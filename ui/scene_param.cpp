/*
 * Keeps one shared map of string parameters and opens screens through the engine. Each Load
 * changes the map first and asks for the screen second, so the parameters are in place before the
 * new screen can read them.
 */
#include "ui/scene_param.h"

#include "engine/core/engine.h"

namespace ui {

std::shared_ptr<SceneParam::Map>& SceneParam::Current() {
    static std::shared_ptr<Map> current;  // the one process-wide holder
    return current;
}

void SceneParam::Open(const std::string& sceneName) { engine::Engine::Current().screens().Load(sceneName); }

void SceneParam::Load(const std::string& sceneName, std::shared_ptr<Map> parameters) {
    // The map stays shared with the caller, whose later changes show up in getParam; a null
    // pointer leaves no parameters.
    Current() = std::move(parameters);
    Open(sceneName);
}

void SceneParam::Load(const std::string& sceneName, const std::string& paramKey, const std::string& paramValue) {
    Current() = std::make_shared<Map>(Map{{paramKey, paramValue}});
    Open(sceneName);
}

void SceneParam::Load(const std::string& sceneName) {
    Current().reset();
    Open(sceneName);
}

std::shared_ptr<SceneParam::Map> SceneParam::getSceneParameters() { return Current(); }

std::string SceneParam::getParam(const std::string& paramKey) {
    const auto& current = Current();
    if (!current) return {};
    const auto it = current->find(paramKey);
    return it == current->end() ? std::string{} : it->second;
}

void SceneParam::setParam(const std::string& paramKey, const std::string& paramValue) {
    auto& current = Current();
    // After a Load without parameters the holder is null, so the first write has to create a map.
    if (!current) current = std::make_shared<Map>();
    (*current)[paramKey] = paramValue;
}

}  // namespace ui
