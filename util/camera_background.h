#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Node;
}

namespace util {

/// Stretches a background sprite to cover the whole view (1 % beyond each edge) when its
/// screen opens.
class CameraBackground : public engine::Component {
public:
    /// The node whose sprite renderer is the background.
    engine::Ref<engine::Node> BackGround;
    /// The sprite is shown turned by 90 degrees: its width covers the view's height.
    bool isRotate90 = false;

    /// Resets the background's scale and sets it so that the sprite covers the view.
    void ResizeBackgroundToScreen();

protected:
    void Start() override;
};

}  // namespace util
