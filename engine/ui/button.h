#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

/// A button: `onClick` is raised when a press that began on it is released over it, while it
/// is interactable. Pressed and disabled looks come from Selectable.
class Button : public Selectable {
public:
    Button() = default;
    Button(const Button& other) : Selectable(other) {}

    Event<> onClick;
    /// Raises `onClick` as a tap would, if the button is interactable and active.
    void Click();

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

protected:
    void OnClicked() override { onClick.Raise(); }
};

}  // namespace engine
