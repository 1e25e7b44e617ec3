#pragma once
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

#include <string>

namespace engine {
class Animator;
class Label;
class Node;
}  // namespace engine

namespace board {

/// The short text popup of a bonus ("Prefabs/PopUpCombo"), made under "MainCanvas" once per
/// bonus: chunky outlined text on a banner that pops in, holds and fades. When it becomes
/// active it removes itself after the length of the clip its animation player is playing.
class PopupCombo : public engine::Component {
public:
    /// Lifetime when there is no animation player.
    static constexpr float kClipSeconds = 1.0f;
    /// The largest the pop ever draws the banner, as a factor of its size.
    static constexpr float kEscalaPop = 1.12f;
    /// How far the banner's shadow reaches past it, down and to the right.
    static constexpr float kSombra = 10;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Label> popupText;
    /// The banner behind the text; it widens with the text.
    engine::Ref<engine::Node> cinta;

    /// Sets the text (and the banner's width to it); the image is accepted for the
    /// template's sake and ignored.
    void SetText(const std::string& sTexto, const engine::TexturePtr& sp = nullptr);
    /// Seconds the popup lives.
    float ClipLength() const;
    /// The size of what the popup draws (banner and shadow), in its own units, at its
    /// largest during the pop, centred on the popup.
    engine::Vec2 TamanioMaximo() const;

    void ExposeState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;

private:
    bool scheduled_ = false;
};

}  // namespace board
