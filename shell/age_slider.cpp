/*
 * Writes the slider's value into the label beside it.
 */
#include "shell/age_slider.h"

#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

#include <charconv>

namespace shell {

void AgeSlider::SetTextValue(const engine::Slider& slider) {
    auto* label = node().GetComponent<engine::Label>();
    if (!label) return;
    const float value = slider.value();
    if (value <= 0) {
        label->SetText("--");
        return;
    }
    char text[32];
    // `to_chars` ignores the locale and gives the shortest form: 12 becomes "12" and 12.5 becomes
    // "12.5".
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    label->SetText(ec == std::errc() ? std::string(text, end) : std::string());
}

}  // namespace shell
