#pragma once
#include "engine/scene/component.h"

#include <functional>
#include <memory>

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace ads {

namespace detail {
class SdkCore;
}

/// The SDK's inspector on the overlay "AdInspector": whether it is initialized, the request
/// configuration, each adapter with its state, each ad unit with its loads and shows, and the
/// latest SDK lines. "Panel/Close" closes it and calls `closed` (on the main thread).
class AdInspector : public engine::Component {
public:
    AdInspector(std::weak_ptr<detail::SdkCore> core, std::function<void()> closed);
    void Close();
    void ExposeState(nlohmann::json& state) const override;

protected:
    void Update() override;

private:
    std::weak_ptr<detail::SdkCore> core_;
    std::function<void()> closed_;
    bool done_ = false;
};

engine::Node& OpenInspector(engine::Engine& engine, const std::shared_ptr<detail::SdkCore>& core,
                            std::function<void()> closed);

}  // namespace ads
