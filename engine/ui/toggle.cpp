/*
 * Stores the on/off state and mirrors it in the target image and the checkmark. Changes to the
 * state, images or checkmark end in Show, as does enabling.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/node.h"
#include "engine/ui/image.h"

#include <nlohmann/json.hpp>

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // Shown before the event is raised, so listeners find the new look in place.
    Show();
    onValueChanged.Raise(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    Show();
}

void Toggle::SetImages(TexturePtr onImage, TexturePtr offImage) {
    onImage_ = std::move(onImage);
    offImage_ = std::move(offImage);
    Show();
}

void Toggle::SetCheckmark(Node* checkmark) {
    checkmark_ = checkmark;
    Show();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void Toggle::Show() {
    if (Image* image = targetGraphic()) {
        const TexturePtr& wanted = isOn_ ? onImage_ : offImage_;
        // A missing texture leaves the image's current sprite alone.
        if (wanted) image->SetSprite(wanted);
    }
    if (Node* mark = checkmark_.get()) mark->SetActive(isOn_);
}

void Toggle::ExposeState(nlohmann::json& state) const {
    Selectable::ExposeState(state);
    state["isOn"] = isOn_;
}

}  // namespace engine
