#pragma once
#include "engine/core/event.h"
#include "engine/render/texture.h"
#include "engine/scene/handle.h"
#include "engine/ui/selectable.h"

namespace engine {

class Node;

/// An on/off switch: a tap flips `isOn` and raises `onValueChanged`. It shows its state on
/// the target image (`onImage` or `offImage`, when set) and by showing `checkmark` (a node)
/// only while on.
class Toggle : public Selectable {
public:
    Toggle() = default;
    explicit Toggle(bool on) : isOn_(on) {}
    Toggle(const Toggle& other) : Selectable(other), isOn_(other.isOn_), onImage_(other.onImage_), offImage_(other.offImage_) {}

    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void Flip() { SetIsOn(!isOn_); }
    void SetImages(TexturePtr onImage, TexturePtr offImage);
    void SetCheckmark(Node* checkmark);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }
    void ExposeState(nlohmann::json& state) const override;

protected:
    void OnClicked() override { Flip(); }
    void OnEnable() override;

private:
    void Show();

    bool isOn_ = false;
    TexturePtr onImage_, offImage_;
    Ref<Node> checkmark_;
};

}  // namespace engine
