#include "board/popup_combo.h"

#include "engine/scene/node.h"
#include "engine/ui/animator.h"
#include "engine/ui/label.h"

namespace board {

void PopupCombo::SetText(const std::string& sTexto, const engine::TexturePtr& /*sp*/) {
    if (auto* label = popupText.get()) label->SetText(sTexto);
}

float PopupCombo::ClipLength() const {
    const engine::Animator* player = anim.get();
    const engine::AnimationClip* clip = player ? player->currentClip() : nullptr;
    return clip ? clip->length() : kClipSeconds;
}

void PopupCombo::OnEnable() {
    if (scheduled_) return;
    scheduled_ = true;
    Invoke(ClipLength(), [this] { node().Destroy(); });
}

}  // namespace board
