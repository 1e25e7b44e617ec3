#pragma once
#include "engine/scene/component.h"

namespace shell {

/// Carries the menu music across screen changes: the first one registers itself and
/// survives every later change; one made by a later visit of the menu removes its own node.
/// The music is the looping source on its node (music group); the registered one starts it.
class MusicaMenu : public engine::Component {
public:
    static MusicaMenu* Registered();

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

}  // namespace shell
