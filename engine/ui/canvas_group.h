#pragma once
#include "engine/scene/component.h"

namespace engine {

/// Fades a whole subtree (`alpha` multiplies every image, sprite and text below) and can let
/// touches through it (`blocksRaycasts` false). The animator's alpha keys drive it.
class CanvasGroup : public CloneableComponent<CanvasGroup> {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
