#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "ui/subscriptions.h"

#include <string>

namespace shell {

/// The rating prompt of the main menu: rate now (opens the app's store page and never asks
/// again), later (the countdown starts over, not again this run) or never (from the third
/// showing on, see `setDontRate`). Each button beeps and hides the panel.
class UIRateApp : public engine::Component {
public:
    engine::Ref<engine::Node> btnDontRate;
    /// The app's store page, from the setting "appstore.store_url".
    std::string urlStore;

    void setDontRate(bool show);
    void RateNow();
    void RateLater();
    void DontRate();

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;

private:
    void Ocultar();
    ui::Subscriptions subs_;
};

}  // namespace shell
