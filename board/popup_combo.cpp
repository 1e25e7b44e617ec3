#include "board/popup_combo.h"

#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace board {
namespace {

// Room on the banner beyond the text, and the narrowest and widest banner.
constexpr float kMargenCinta = 110, kCintaMinima = 420, kCintaMaxima = 900;
constexpr float kAnchoLetra = 0.58f;  // a bold glyph's width, as a share of the font size

std::size_t Letras(const std::string& text) {
    // UTF-8: count the bytes that start a character ("¡" is one letter).
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void PopupCombo::SetText(const std::string& sTexto, const engine::TexturePtr& /*sp*/) {
    engine::Label* label = popupText.get();
    if (!label) return;
    label->SetText(sTexto);
    engine::Node* banner = cinta.get();
    auto* rt = banner ? banner->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    const float texto = static_cast<float>(Letras(sTexto)) * label->fontSize() * kAnchoLetra;
    const float ancho = std::clamp(texto + kMargenCinta, kCintaMinima, kCintaMaxima);
    rt->SetSize({ancho, rt->size().y});
    // The text fills the banner but its rim; a longer translation is drawn smaller.
    label->SetBoxSize({ancho - kMargenCinta / 2, label->boxSize().y});
}

float PopupCombo::ClipLength() const {
    const engine::Animator* player = anim.get();
    const engine::AnimationClip* clip = player ? player->currentClip() : nullptr;
    return clip ? clip->length() : kClipSeconds;
}

engine::Vec2 PopupCombo::TamanioMaximo() const {
    const engine::Node* banner = cinta.get();
    const auto* rt = banner ? banner->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Vec2 size = rt ? rt->size() : engine::Vec2{kCintaMinima, 160};
    // The shadow hangs off one side; the box is kept centred, so it counts on both.
    return {(size.x + 2 * kSombra) * kEscalaPop, (size.y + 2 * kSombra) * kEscalaPop};
}

void PopupCombo::OnEnable() {
    if (scheduled_) return;
    scheduled_ = true;
    Invoke(ClipLength(), [this] { node().Destroy(); });
}

void PopupCombo::ExposeState(nlohmann::json& state) const {
    if (const engine::Label* label = popupText.get()) {
        state["texto"] = label->text();
        state["contorno"] = label->outlineWidth();
    }
}

}  // namespace board
