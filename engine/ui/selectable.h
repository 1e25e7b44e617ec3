#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Image;

/// The shared part of buttons, toggles and sliders: the `interactable` flag and the looks
/// for normal, pressed and disabled, shown as a tint on the target image (the node's own
/// Image unless another is set). A copy (a cloned template) starts with no listeners.
class Selectable : public Component, public PointerHandler {
public:
    Selectable() = default;
    Selectable(const Selectable& other);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool pressed() const { return pressed_; }
    void SetTargetGraphic(Image* image);
    Image* targetGraphic() const;

    Color normalTint{1, 1, 1, 1};
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.7f, 0.7f, 0.7f, 0.55f};

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerMove(const PointerEvent& event, bool inside) override;
    void OnPointerUp(const PointerEvent& event, bool inside) override;
    void OnPointerCancel() override;
    void ExposeState(nlohmann::json& state) const override;

protected:
    /// A press released inside while interactable.
    virtual void OnClicked() {}
    void OnEnable() override { RefreshLook(); }
    void OnDisable() override;
    void RefreshLook();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Image> target_;
};

}  // namespace engine
