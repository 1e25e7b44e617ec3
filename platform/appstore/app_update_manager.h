#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "platform/appstore/app_update_info.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Node;
}

namespace appstore {

class ImmediateUpdatePanel;

struct AppUpdateOptions {
    bool immediate = true;
    static AppUpdateOptions ImmediateAppUpdateOptions() { return {}; }
};

/// How an update flow ended. The stand-in cannot install, so a flow the player closes ends
/// as Canceled; Failed when no store page is set.
enum class UpdateFlowResult { Completed, Canceled, Failed };

using InfoCallback = std::function<void(std::optional<AppUpdateInfo> info, const std::string& error)>;
using FlowCallback = std::function<void(UpdateFlowResult)>;
/// Builds the look of the update flow's overlay; its buttons call the panel.
using FlowViewBuilder = std::function<void(engine::Node& overlay, ImmediateUpdatePanel& panel)>;

/// The store's in-app update service. The update information is read from the URL in the
/// setting "appstore.update_info_url" (file, http or https) on a worker thread; no URL or a
/// failed read means no update. The immediate flow opens "appstore.store_url" and shows an
/// overlay until the player closes it. Callbacks run on the main thread in a later frame.
class AppUpdateManager {
public:
    explicit AppUpdateManager(engine::Engine& engine, FlowViewBuilder view = {});

    void GetAppUpdateInfo(InfoCallback onDone);
    void StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options, FlowCallback onDone);

private:
    engine::Engine& engine_;
    FlowViewBuilder view_;
};

/// The overlay "AppUpdateFlow" while an immediate update runs.
class ImmediateUpdatePanel : public engine::Component {
public:
    ImmediateUpdatePanel(std::string storeUrl, int versionCode, FlowCallback onDone)
        : storeUrl_(std::move(storeUrl)), versionCode_(versionCode), onDone_(std::move(onDone)) {}

    const std::string& storeUrl() const { return storeUrl_; }
    int versionCode() const { return versionCode_; }
    /// Opens the store page again.
    void OpenStore();
    /// Ends the flow.
    void Close();

    void ExposeState(nlohmann::json& state) const override;

private:
    std::string storeUrl_;
    int versionCode_;
    FlowCallback onDone_;
};

}  // namespace appstore
