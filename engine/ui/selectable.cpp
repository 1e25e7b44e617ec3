/*
 * Turns pointer events into a pressed flag and a tint. Handlers update the flag first and then
 * call RefreshLook, which picks one tint from the two flags, disabled winning over pressed, and
 * hands it to the target image. A release inside also reaches OnClicked, where subclasses act.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"

#include <nlohmann/json.hpp>

namespace engine {

// The press and the explicit target are not copied, so a clone made mid-press starts released and
// tints its own node's Image.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      PointerHandler(other),
      normalTint(other.normalTint),
      pressedTint(other.pressedTint),
      disabledTint(other.disabledTint),
      interactable_(other.interactable_) {}

void Selectable::SetInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    // Dropping the press here keeps the control from looking pressed when it is enabled again.
    if (!interactable_) pressed_ = false;
    RefreshLook();
}

void Selectable::SetTargetGraphic(Image* image) {
    target_ = image;
    RefreshLook();
}

Image* Selectable::targetGraphic() const {
    if (Image* explicitTarget = target_.get()) return explicitTarget;
    return node().GetComponent<Image>();
}

void Selectable::RefreshLook() {
    if (Image* image = targetGraphic()) image->SetStateTint(!interactable_ ? disabledTint : pressed_ ? pressedTint : normalTint);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!interactable_) return;
    pressed_ = true;
    RefreshLook();
}

void Selectable::OnPointerMove(const PointerEvent&, bool inside) {
    if (!interactable_) return;
    if (pressed_ == inside) return;
    pressed_ = inside;
    RefreshLook();
}

void Selectable::OnPointerUp(const PointerEvent&, bool inside) {
    pressed_ = false;
    RefreshLook();
    if (interactable_ && inside) OnClicked();
}

void Selectable::OnPointerCancel() {
    pressed_ = false;
    RefreshLook();
}

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshLook();
}

void Selectable::ExposeState(nlohmann::json& state) const { state["interactable"] = interactable_; }

}  // namespace engine
