#pragma once
#include "engine/scene/component.h"

namespace shell {

/// Carries the menu music across screen changes: the first one registers itself and
/// survives every later change; one made by a later visit of the menu removes its own node.
/// The music is the looping source on its node (music group); the registered one starts it,
/// and a later visit of the menu stops the sound manager's game music and starts it again.
class MusicaMenu : public engine::Component {
public:
    static MusicaMenu* Registered();

    /// Stops the menu music (a game screen plays its own through the sound manager).
    void Stop();

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Resume();
    bool registered_ = false;
};

}  // namespace shell
