/*
 * Asks for update information over a URL and runs the immediate update flow as an overlay.
 * GetAppUpdateInfo reads its settings on the calling thread, fetches and parses on a worker, and
 * posts the result to the main loop. StartUpdate either posts Failed or hands the callback to an
 * ImmediateUpdatePanel, whose Close later posts Canceled. No callback runs inside the call that
 * causes it.
 */
#include "platform/appstore/app_update_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/overlay.h"
#include "platform/analytics/url_fetch.h"

#include <nlohmann/json.hpp>

namespace appstore {

AppUpdateManager::AppUpdateManager(engine::Engine& engine, FlowViewBuilder view)
    : engine_(engine), view_(std::move(view)) {}

void AppUpdateManager::GetAppUpdateInfo(InfoCallback onDone) {
    const std::string url = engine_.settings().GetString("appstore.update_info_url");
    if (url.empty()) {
        engine_.mainLoop().Post([onDone = std::move(onDone)] { onDone(std::nullopt, "no update information URL is set"); });
        return;
    }
    const double timeout = engine_.settings().GetDouble("appstore.timeout_seconds");
    engine::MainLoopQueue* mainLoop = &engine_.mainLoop();
    // The job captures the loop and copies of the settings but not the manager, so the callback
    // still comes if the manager is destroyed meanwhile.
    engine_.workers().Submit([mainLoop, url, timeout, onDone = std::move(onDone)]() mutable {
        const analytics::UrlFetchResult fetched = analytics::FetchUrl(url, timeout, 64 * 1024);
        std::optional<AppUpdateInfo> info;
        std::string error = fetched.error;
        if (fetched.ok) {
            info = ParseAppUpdateInfo(fetched.body, InstalledVersionCode(), &error);
            // FetchUrl's errors already name the URL; parse errors do not, so it is added here.
            if (!info) error = url + ": " + error;
        }
        mainLoop->Post([info, error, onDone = std::move(onDone)] { onDone(info, error); });
    });
}

void AppUpdateManager::StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options, FlowCallback onDone) {
    const std::string storeUrl = engine_.settings().GetString("appstore.store_url");
    if (!options.immediate || storeUrl.empty()) {
        engine::Log::Warning(storeUrl.empty() ? "app update: no store page is set (appstore.store_url)"
                                              : "app update: only the immediate flow is offered");
        engine_.mainLoop().Post([onDone = std::move(onDone)] { onDone(UpdateFlowResult::Failed); });
        return;
    }
    // From here the panel owns the callback. The view is built before the store opens, so the
    // overlay is complete by then.
    engine::Node& overlay = engine::OpenOverlay(engine_, "AppUpdateFlow");
    auto& panel = overlay.AddComponent<ImmediateUpdatePanel>(storeUrl, info.availableVersionCode, std::move(onDone));
    if (view_) view_(overlay, panel);
    panel.OpenStore();
}

void ImmediateUpdatePanel::OpenStore() { engine().OpenURL(storeUrl_); }

void ImmediateUpdatePanel::Close() {
    // An empty onDone_ marks a flow already ended, so a second Close does not report twice.
    if (!onDone_) return;
    engine().mainLoop().Post([onDone = std::move(onDone_)] { onDone(UpdateFlowResult::Canceled); });
    // A moved-from std::function is not sure to be empty, so it is cleared explicitly for the
    // check above.
    onDone_ = nullptr;
    node().Destroy();
}

void ImmediateUpdatePanel::ExposeState(nlohmann::json& state) const {
    state["storeUrl"] = storeUrl_;
    state["versionCode"] = versionCode_;
}

}  // namespace appstore
