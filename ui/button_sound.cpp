#include "ui/button_sound.h"

namespace ui {
namespace {

std::function<ButtonSound*()>& Provider() {
    static std::function<ButtonSound*()> provider;  // set once by the composition root
    return provider;
}

}  // namespace

void SetButtonSound(std::function<ButtonSound*()> provider) { Provider() = std::move(provider); }

ButtonSound* CurrentButtonSound() { return Provider() ? Provider()() : nullptr; }

}  // namespace ui
