/*
 * Drives the update prompt as a state machine that ends in Finalizado or Cancelado. Start wires
 * the panel's buttons and asks the store; OnInfo either finishes at once or stores the answer and
 * shows the menu when PromptDue agrees. From there StartUpdate runs the store's flow, or
 * CancelUpdate saves the version and time that PromptDue reads on a later run.
 */
#include "shell/update_manager.h"

#include "shell/ui_update_app.h"

#include "data/binary_date.h"
#include "data/preference_keys.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

#include <nlohmann/json.hpp>

namespace shell {

const char* ToString(enmEstadoUpdateApp estado) {
    switch (estado) {
        case enmEstadoUpdateApp::NoIniciado: return "NoIniciado";
        case enmEstadoUpdateApp::Verificando: return "Verificando";
        case enmEstadoUpdateApp::ActualizacionDisponible: return "ActualizacionDisponible";
        case enmEstadoUpdateApp::Actualizando: return "Actualizando";
        case enmEstadoUpdateApp::Finalizado: return "Finalizado";
        case enmEstadoUpdateApp::Cancelado: return "Cancelado";
    }
    return "?";
}

UpdateManager::~UpdateManager() = default;

void UpdateManager::Start() {
    // The buttons are wired before the store is asked, so they already work when the answer shows
    // the menu. Without a panel the request is still made.
    if (UIUpdateApp* panel = MenuUpdate ? MenuUpdate->GetComponent<UIUpdateApp>() : nullptr) {
        subscriptions_.Add(*panel, panel->onActualizar, [this] { StartUpdate(); });
        subscriptions_.Add(*panel, panel->onMasTarde, [this] { CancelUpdate(); });
    }
    appUpdateManager_ = std::make_unique<appstore::AppUpdateManager>(engine(), flowView_);
    EstadoUpdate = enmEstadoUpdateApp::Verificando;
    // The answer may come after this component is gone; the Ref then tests false and the callback
    // does nothing.
    const engine::Ref<UpdateManager> self(this);
    appUpdateManager_->GetAppUpdateInfo([self](std::optional<appstore::AppUpdateInfo> info, const std::string&) {
        if (self) self->OnInfo(info);
    });
}

// A different version is due at once; the same one only after the wait has fully passed. Version
// 12 postponed on 1 March at 10:00 is due again after 8 March at 10:00, not at that exact moment,
// while version 13 is due straight away.
bool UpdateManager::PromptDue(std::int32_t lastVersionCode, std::optional<data::LocalDateTime> postponed,
                              std::int32_t available, data::LocalDateTime now) {
    const data::LocalDateTime desde = postponed.value_or(data::LocalDateTime());
    const data::LocalDateTime vence(desde.ticks() + kDiasEspera * data::LocalDateTime::TICKS_PER_DAY);
    return lastVersionCode != available || vence < now;
}

void UpdateManager::OnInfo(const std::optional<appstore::AppUpdateInfo>& info) {
    // No answer and no available update end the same way, so a failed request does not hold up the
    // start-up.
    if (!info || info->availability != appstore::UpdateAvailability::UpdateAvailable) {
        EstadoUpdate = enmEstadoUpdateApp::Finalizado;
        return;
    }
    // Kept for the buttons: StartUpdate needs the whole info, CancelUpdate the version code.
    appUpdateInfo_ = info;
    availableVersionCode = info->availableVersionCode;
    EstadoUpdate = enmEstadoUpdateApp::ActualizacionDisponible;

    const engine::Preferences& prefs = engine().preferences();
    std::optional<data::LocalDateTime> postponed;
    if (const std::string text = prefs.GetString(data::pref::LAST_UPADATE_DATE); !text.empty()) {
        postponed = data::ParseBinaryDateText(text);
        if (!postponed)
            engine::Log::Warning("update: \"LastUpadateDate\" holds '" + text + "', no date; the prompt is due");
    }
    const std::int32_t lastVersionCode = prefs.GetInt(data::pref::LAST_VERSION_CODE, 0);
    // While the menu is up the state stays ActualizacionDisponible, which StartUpdate requires.
    // When the prompt is not due, Finalizado lets the start-up go on.
    if (PromptDue(lastVersionCode, postponed, availableVersionCode, ahora()))
        SetMenuVisible(true);
    else
        EstadoUpdate = enmEstadoUpdateApp::Finalizado;
}

void UpdateManager::StartUpdate() {
    // Ignores a second press while the flow is running, and a press before any update was found.
    if (EstadoUpdate != enmEstadoUpdateApp::ActualizacionDisponible || !appUpdateInfo_) return;
    EstadoUpdate = enmEstadoUpdateApp::Actualizando;
    const engine::Ref<UpdateManager> self(this);
    // The flow's result is not looked at: any outcome ends in Finalizado and hides the menu.
    appUpdateManager_->StartUpdate(*appUpdateInfo_, appstore::AppUpdateOptions::ImmediateAppUpdateOptions(),
                                   [self](appstore::UpdateFlowResult) {
                                       if (!self) return;
                                       self->EstadoUpdate = enmEstadoUpdateApp::Finalizado;
                                       self->SetMenuVisible(false);
                                   });
}

void UpdateManager::CancelUpdate() {
    EstadoUpdate = enmEstadoUpdateApp::Cancelado;
    engine::Preferences& prefs = engine().preferences();
    // Date and version are saved together because PromptDue needs both: the date counts only for
    // the version it was saved with.
    prefs.SetString(data::pref::LAST_UPADATE_DATE, data::ToBinaryDateText(ahora()));
    prefs.SetInt(data::pref::LAST_VERSION_CODE, availableVersionCode);
    prefs.Save();
    SetMenuVisible(false);
}

void UpdateManager::SetMenuVisible(bool visible) {
    if (engine::Node* menu = MenuUpdate.get()) menu->SetActive(visible);
}

void UpdateManager::ExposeState(nlohmann::json& state) const {
    state["EstadoUpdate"] = ToString(EstadoUpdate);
    state["availableVersionCode"] = availableVersionCode;
}

}  // namespace shell
