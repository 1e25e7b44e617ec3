#pragma once
#include "engine/scene/component.h"

namespace engine {
class Slider;
}

namespace shell {

/// The label of an age slider: "--" while the slider is at 0 or below, else its value.
/// Bound to the slider's value-changed event; the label is on the same node.
class AgeSlider : public engine::Component {
public:
    void SetTextValue(const engine::Slider& slider);
};

}  // namespace shell
