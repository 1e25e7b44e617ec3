#include "util/camera_background.h"

#include "engine/core/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/sprite_renderer.h"

namespace util {
namespace {
constexpr float kOverlap = 1.01f;
}

void CameraBackground::Start() {
    if (BackGround) ResizeBackgroundToScreen();
}

void CameraBackground::ResizeBackgroundToScreen() {
    engine::Node* background = BackGround.get();
    if (!background) return;
    const auto* sprite = background->GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    background->SetLocalScale({1, 1, 1});
    // The sprite's own size: a box measured in the world would already be turned for a
    // background that really is turned 90 degrees, and `isRotate90` would swap it twice.
    const auto bounds = sprite->LocalBounds();
    if (!bounds) return;
    const float w = bounds->w, h = bounds->h;
    if (w <= 0 || h <= 0) return;
    const engine::Camera& camera = engine().camera();
    const float viewH = 2 * camera.orthographicSize;
    const float viewW = viewH / static_cast<float>(camera.screenHeight()) * static_cast<float>(camera.screenWidth());
    if (!isRotate90)
        background->SetLocalScale({viewW / w * kOverlap, viewH / h * kOverlap, 0});
    else
        background->SetLocalScale({viewH / w * kOverlap, viewW / h * kOverlap, 0});
}

}  // namespace util
