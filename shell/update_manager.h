#pragma once
#include "data/local_date_time.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "platform/appstore/app_update_manager.h"
#include "shell/enm_estado_update_app.h"
#include "ui/subscriptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine {
class Node;
}

namespace shell {

/// The store update prompt of the start-up screen. When the screen opens it asks the store
/// for update information and shows `MenuUpdate` when a newer version is there, unless the
/// player postponed that same version less than seven days ago ("LastVersionCode",
/// "LastUpadateDate"). The start-up waits until `EstadoUpdate` is Finalizado or Cancelado.
class UpdateManager : public engine::Component {
public:
    static constexpr int kDiasEspera = 7;

    enmEstadoUpdateApp EstadoUpdate = enmEstadoUpdateApp::NoIniciado;
    /// The update panel (hidden at first); its UIUpdateApp's buttons start or postpone.
    engine::Ref<engine::Node> MenuUpdate;
    std::int32_t availableVersionCode = 0;
    /// The device's local time; tests set another clock.
    std::function<data::LocalDateTime()> ahora = [] { return data::LocalDateTime::Now(); };

    explicit UpdateManager(appstore::FlowViewBuilder flowView = {}) : flowView_(std::move(flowView)) {}
    ~UpdateManager() override;

    /// The panel's update button: runs the store's immediate update, then Finalizado.
    void StartUpdate();
    /// The panel's postpone button: Cancelado; remembers the version and the moment.
    void CancelUpdate();

    /// Whether the prompt is shown for `available`, given what the player postponed.
    static bool PromptDue(std::int32_t lastVersionCode, std::optional<data::LocalDateTime> postponed,
                          std::int32_t available, data::LocalDateTime now);

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Start() override;

private:
    void OnInfo(const std::optional<appstore::AppUpdateInfo>& info);
    void SetMenuVisible(bool visible);

    appstore::FlowViewBuilder flowView_;
    std::unique_ptr<appstore::AppUpdateManager> appUpdateManager_;
    std::optional<appstore::AppUpdateInfo> appUpdateInfo_;
    ui::Subscriptions subscriptions_;
};

}  // namespace shell
