#pragma once
#include "engine/scene/math.h"

namespace engine {

/// The game camera: orthographic, looking down the z axis at `position`. `orthographicSize` is
/// half the visible world height; `aspect` is width / height (defaults to the screen's).
/// Screen points are pixels from the lower-left corner.
class Camera {
public:
    float orthographicSize = 5;
    Vec2 position;
    Color backgroundColor{0.1f, 0.1f, 0.15f, 1};

    void SetScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    float aspect() const { return aspect_ > 0 ? aspect_ : static_cast<float>(width_) / static_cast<float>(height_); }
    /// Overrides the aspect (0 goes back to the screen's).
    void SetAspect(float aspect) { aspect_ = aspect; }

    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    /// A screen rectangle's lower-left and upper-right corners in world units.
    Rect ScreenRectToWorld(const Rect& screen) const;
    /// The map from world units to screen pixels.
    Affine2D WorldToScreenMatrix() const;

private:
    int width_ = 1080;
    int height_ = 1920;
    float aspect_ = 0;
};

}  // namespace engine
