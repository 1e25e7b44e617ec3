#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "platform/appstore/app_update_manager.h"

namespace engine {
class Node;
}

namespace shell {

/// The update panel of the start-up screen ("MenuUpdate"): it only reports its two buttons;
/// the update manager on the screen's controller node acts on them.
class UIUpdateApp : public engine::Component {
public:
    engine::Event<> onActualizar;
    engine::Event<> onMasTarde;
};

/// Builds the hidden update panel "MenuUpdate" under `canvas`.
UIUpdateApp& BuildUpdatePanel(engine::Node& canvas);

/// The look of the store's update flow overlay: a message and a close button.
void BuildUpdateFlowView(engine::Node& overlay, appstore::ImmediateUpdatePanel& panel);

}  // namespace shell
