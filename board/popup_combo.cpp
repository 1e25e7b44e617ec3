#include "board/popup_combo.h"

#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"

#include <algorithm>

namespace board {

void PopupCombo::SetText(const std::string& sTexto, const engine::TexturePtr& /*sp*/) {
    if (auto* label = popupText.get()) label->SetText(sTexto);
}

void PopupCombo::OnEnable() {
    if (scheduled_) return;
    scheduled_ = true;
    Invoke(clipLength, [this] { node().Destroy(); });
}

void PopupCombo::Update() {
    engine::Label* label = popupText.get();
    if (!label) return;
    engine::Node& textNode = label->node();
    if (!started_) {
        started_ = true;
        startY_ = textNode.localPosition().y;
    }
    elapsed_ += engine().time().deltaTime;
    const float t = clipLength > 0 ? std::clamp(elapsed_ / clipLength, 0.0f, 1.0f) : 1.0f;
    const float eased = 1 - (1 - t) * (1 - t);
    auto p = textNode.localPosition();
    p.y = startY_ + riseDistance * eased;
    textNode.SetLocalPosition(p);
    auto color = label->color();
    color.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2;
    label->SetColor(color);
}

}  // namespace board
