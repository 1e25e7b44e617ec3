#pragma once
#include <map>
#include <memory>
#include <string>

namespace ui {

/// The screen parameters: one process-wide map handed from a screen to the screen it opens.
/// Survives screen changes; only these operations change it. Main thread only.
class SceneParam {
public:
    using Map = std::map<std::string, std::string>;

    /// `parameters` itself (not a copy) becomes the current parameters; then `sceneName` opens
    /// in place of the current screen (at the end of the frame).
    static void Load(const std::string& sceneName, std::shared_ptr<Map> parameters);
    /// A new map holding the one pair becomes the current parameters; then the screen opens.
    static void Load(const std::string& sceneName, const std::string& paramKey, const std::string& paramValue);
    /// No current parameters any more; then the screen opens.
    static void Load(const std::string& sceneName);

    /// The current map, or null.
    static std::shared_ptr<Map> getSceneParameters();
    /// The value under `paramKey`; empty when there are no parameters or the key is missing.
    static std::string getParam(const std::string& paramKey);
    /// Stores the value, creating the map first when there is none.
    static void setParam(const std::string& paramKey, const std::string& paramValue);

private:
    static std::shared_ptr<Map>& Current();
    static void Open(const std::string& sceneName);
};

}  // namespace ui
