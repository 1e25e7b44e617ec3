#pragma once
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// Keeps the RectTransform of its node stretched over its parent minus the canvas's
/// safe-area insets, so that headers and buttons stay clear of notches.
class SafeArea : public CloneableComponent<SafeArea> {
protected:
    void OnEnable() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
    bool fitted_ = false;
    Insets last_;
};

}  // namespace engine
