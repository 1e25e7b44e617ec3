#pragma once
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

#include <string>

namespace engine {
class Label;
}

namespace board {

/// The short text popup of a bonus ("Prefabs/PopUpCombo"): rises and fades over its clip,
/// then removes itself. One is made per bonus, under "MainCanvas".
class PopupCombo : public engine::Component {
public:
    static constexpr float kClipSeconds = 1.0f;

    /// The popup's text.
    engine::Ref<engine::Label> popupText;
    /// Length of the rise-and-fade, scaled seconds; the popup is destroyed after it.
    float clipLength = kClipSeconds;
    /// How far the text rises over the clip, in canvas pixels.
    float riseDistance = 140;

    /// Sets the text; the image is accepted for the template's sake and ignored.
    void SetText(const std::string& sTexto, const engine::TexturePtr& sp = nullptr);
    float elapsed() const { return elapsed_; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float elapsed_ = 0;
    float startY_ = 0;
    bool scheduled_ = false;
    bool started_ = false;
};

}  // namespace board
