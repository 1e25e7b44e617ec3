/*
 * Converts between world units and screen pixels through one matrix, rebuilt from the current
 * fields on each call.
 */
#include "engine/scene/camera.h"

namespace engine {

void Camera::SetScreenSize(int width, int height) {
    // At least 1, so aspect() never divides by a zero height.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

Affine2D Camera::WorldToScreenMatrix() const {
    // At 1080x1920 and size 5, halfW is 2.8125 and both scales are 192 pixels per unit; `position`
    // lands on (540, 960).
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    const float sx = static_cast<float>(width_) / (2 * halfW);
    const float sy = static_cast<float>(height_) / (2 * halfH);
    return Affine2D{sx, 0, 0, sy, static_cast<float>(width_) / 2 - position.x * sx,
                    static_cast<float>(height_) / 2 - position.y * sy};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

Vec2 Camera::WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

Rect Camera::ScreenRectToWorld(const Rect& screen) const {
    const Vec2 a = ScreenToWorld(screen.Min());
    const Vec2 b = ScreenToWorld(screen.Max());
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace engine
