#pragma once
#include "engine/render/drawable.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A UI picture filling its node's rectangle (RectTransform or Canvas; else `size` around the
/// node), tinted by `color`; without a sprite a plain rectangle of the colour. Sliced images
/// keep their `border` (texture pixels, times `borderScale` node units each) unstretched.
/// Filled images show `fillAmount` (0..1) of the picture from `fillOrigin`: for Horizontal
/// 0 left, 1 right; for Vertical 0 bottom, 1 top; for Radial360 0 bottom, 1 right, 2 top,
/// 3 left, turning clockwise unless told otherwise. With `raycastTarget` (the default) the
/// image takes touches, so a panel's image keeps them from what lies beneath.
class Image : public CloneableComponent<Image>, public Drawable, public RaycastTarget {
public:
    Image() = default;
    explicit Image(TexturePtr sprite, Color color = {}) : sprite_(std::move(sprite)), color_(color) {}

    const TexturePtr& sprite() const { return sprite_; }
    void SetSprite(TexturePtr sprite);
    Color color() const { return color_; }
    void SetColor(Color color);
    ImageType type() const { return type_; }
    void SetType(ImageType type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    const Insets& border() const { return border_; }
    /// Node units a border texel takes.
    float borderScale() const { return borderScale_; }
    void SetBorder(const Insets& texturePixels, float borderScale = 1);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    /// Size used when the node has no RectTransform or Canvas.
    void SetSize(Vec2 size);
    /// Multiplies `color`; buttons use it for their pressed and disabled looks.
    void SetStateTint(Color tint);
    Color stateTint() const { return stateTint_; }

    /// The rectangle the image fills, in node units.
    Rect DrawRect() const;

    std::optional<Rect> LocalBounds() const override { return DrawRect(); }
    bool HitLocal(Vec2 local) const override { return raycastTarget_ && DrawRect().Contains(local); }
    void Draw(Renderer& renderer, const WalkState& state) const override;
    void ExposeState(nlohmann::json& state) const override;

private:
    void DrawSliced(Renderer& renderer, const Affine2D& toScreen, const Rect& r, Color c) const;
    void DrawFilled(Renderer& renderer, const Affine2D& toScreen, const Rect& r, Color c) const;
    void DrawRadial(Renderer& renderer, const Affine2D& toScreen, const Rect& r, Color c) const;

    TexturePtr sprite_;
    Color color_;
    Color stateTint_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    Insets border_;
    float borderScale_ = 1;
    bool preserveAspect_ = false;
    bool raycastTarget_ = true;
    Vec2 size_{100, 100};
};

}  // namespace engine
