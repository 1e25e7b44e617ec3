/*
 * Builds an overlay that prints the ad SDK's set-up, request configuration, adapters and ad units
 * as text. OpenInspector reads the core once and writes the values into labels, so an open
 * inspector does not follow later changes, while the state dump asks the core afresh. The
 * component sits on the overlay itself, so closing it takes the whole panel down. The close button
 * and the back input both end in Close, which lets only the first call through.
 */
#include "platform/ads/ad_inspector.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/overlay.h"
#include "engine/ui/ui_build.h"
#include "platform/ads/sdk_core.h"
#include "platform/ads/sdk_widgets.h"

#include <nlohmann/json.hpp>

namespace ads {
namespace {

using detail::SdkLook;

constexpr float kWidth = 900;
constexpr float kLine = 56;

// Both overloads keep an unset value apart from a set one, so a child-directed tag of false reads
// "false" and not "not set".
std::string Optional(const std::optional<std::string>& value) { return value ? *value : "not set"; }
std::string Optional(const std::optional<bool>& value) { return value ? (*value ? "true" : "false") : "not set"; }

engine::Node& Section(engine::Node& parent, const std::string& name, const std::string& title,
                      const std::vector<std::pair<std::string, engine::Color>>& lines) {
    // The title adds one row to the lines, and n + 1 rows have n gaps of 10 between them: two
    // lines need 56 * 3 + 10 * 2 = 188.
    const float height = kLine * static_cast<float>(lines.size() + 1) + 10 * static_cast<float>(lines.size());
    engine::Node& section = detail::Column(parent, name, {kWidth, height}, 10);
    detail::TextBlock(section, "Title", {kWidth, kLine}, title, 44, SdkLook::kBadge).SetBold(true);
    int i = 0;
    for (const auto& [text, color] : lines) {
        auto& label = detail::TextBlock(section, "Line" + std::to_string(++i), {kWidth, kLine}, text, 38, color);
        label.SetAlign(engine::TextAlign::Left);
    }
    return section;
}

}  // namespace

AdInspector::AdInspector(std::weak_ptr<detail::SdkCore> core, std::function<void()> closed)
    : core_(std::move(core)), closed_(std::move(closed)) {}

void AdInspector::Update() {
    if (engine().input().overlayBackPressed()) Close();
}

void AdInspector::Close() {
    // A second close, by button or back input, stops here, so the overlay is destroyed once and
    // the callback runs once.
    if (done_) return;
    done_ = true;
    node().Destroy();
    if (closed_) closed_();
}

void AdInspector::ExposeState(nlohmann::json& state) const {
    // Once the core is gone the lock fails and the given state is left untouched.
    if (auto core = core_.lock()) state = core->State();
}

engine::Node& OpenInspector(engine::Engine& engine, const std::shared_ptr<detail::SdkCore>& core,
                            std::function<void()> closed) {
    engine::Node& overlay = engine::OpenOverlay(engine, "AdInspector", SdkLook::kVeil);
    engine::Node& panel = engine::ui::Stretch(overlay, "Panel", {60, 80, 60, 80});
    panel.AddComponent<engine::Image>(nullptr, SdkLook::kPanel);
    auto& layout = panel.AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Vertical, 36);
    layout.padding = {30, 30, 30, 40};
    layout.stretchAcross = false;

    detail::TextBlock(panel, "Title", {kWidth, 90}, "Ad inspector", 64).SetBold(true);
    Section(panel, "Sdk", "SDK",
            {{std::string("Initialized: ") + (core->initialized ? "yes" : (core->initializing ? "starting" : "no")), SdkLook::kInk},
             {std::string("Pause on background (iOS): ") + (core->pauseOnBackground ? "on" : "off"), SdkLook::kInk}});
    Section(panel, "Request", "Request configuration",
            {{"Max ad content rating: " + Optional(core->request.maxAdContentRating), SdkLook::kInk},
             {"Child-directed treatment: " + Optional(core->request.tagForChildDirectedTreatment), SdkLook::kInk}});
    std::vector<std::pair<std::string, engine::Color>> adapters;
    for (const auto& a : core->status.adapters) {
        const bool ready = a.state == AdapterState::Ready;
        adapters.push_back({a.name + ": " + (ready ? "ready" : "not ready") + " (" + a.description + ")",
                            ready ? SdkLook::kReady : SdkLook::kNotReady});
    }
    // A placeholder row keeps the section from being a bare title; the adapter list is filled when
    // initialization starts.
    if (adapters.empty()) adapters.push_back({"none (the SDK is not initialized)", SdkLook::kMuted});
    Section(panel, "Adapters", "Mediation adapters", adapters);
    std::vector<std::pair<std::string, engine::Color>> units;
    for (const auto& [id, s] : core->units)
        units.push_back({id + ": " + std::to_string(s.filled) + "/" + std::to_string(s.requests) + " filled, " +
                             std::to_string(s.shown) + " shown, " + std::to_string(s.rewarded) + " rewarded; " + s.last,
                         SdkLook::kInk});
    if (units.empty()) units.push_back({"no request yet", SdkLook::kMuted});
    Section(panel, "AdUnits", "Ad units", units);

    // Added to the overlay rather than the panel, because Close destroys the node the component
    // sits on.
    auto& inspector = overlay.AddComponent<AdInspector>(core, std::move(closed));
    // The click handler holds a reference it tests before use, not a raw pointer to the component.
    engine::Ref<AdInspector> target(&inspector);
    detail::ButtonBlock(panel, "Close", {360, 110}, nullptr, "Close", [target] {
        if (auto* i = target.get()) i->Close();
    });
    return overlay;
}

}  // namespace ads
