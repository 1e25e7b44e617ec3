#pragma once
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <string>

namespace engine {
class Animator;
class Label;
}  // namespace engine

namespace board {

/// The short text popup of a bonus ("Prefabs/PopUpCombo"), made under "MainCanvas" once per
/// bonus: when it becomes active it removes itself after the length of the clip its animation
/// player is playing.
class PopupCombo : public engine::Component {
public:
    /// Lifetime when there is no animation player.
    static constexpr float kClipSeconds = 1.0f;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Label> popupText;

    /// Sets the text; the image is accepted for the template's sake and ignored.
    void SetText(const std::string& sTexto, const engine::TexturePtr& sp = nullptr);
    /// Seconds the popup lives.
    float ClipLength() const;

protected:
    void OnEnable() override;

private:
    bool scheduled_ = false;
};

}  // namespace board
