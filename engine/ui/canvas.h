#pragma once
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// The root of a screen's UI. It marks its node as canvas space and scales it so that the
/// authored reference size (1080 × 1920) fits the window: one canvas unit is `scaleFactor()`
/// screen pixels, and the world matrix of every node below maps straight to pixels. With
/// `matchWidthOrHeight` 0 the width decides the scale, with 1 the height, in between a blend
/// (in log space). The canvas rectangle starts at the lower-left corner of the screen.
/// Safe-area insets (pixels) come from the settings "ui.safe_area.left|bottom|right|top".
class Canvas : public CloneableComponent<Canvas> {
public:
    Canvas() = default;
    explicit Canvas(Vec2 referenceResolution, float matchWidthOrHeight = 0.5f)
        : reference_(referenceResolution), match_(matchWidthOrHeight) {}

    Vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 size);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The screen in canvas units.
    Vec2 size() const;
    Rect rect() const { return {0, 0, size().x, size().y}; }
    /// The unsafe edges of the screen (notches, rounded corners) in canvas units, as read
    /// from the settings when the canvas was enabled or the screen last changed size.
    Insets safeArea() const;

    /// Applies the scale and lays the UI out again when the screen changed size (checked
    /// every frame); `force` also reads the safe-area settings again.
    void Refresh(bool force = false);

    std::optional<Rect> LocalBounds() const override { return rect(); }

protected:
    void Awake() override;
    void OnEnable() override { Refresh(true); }
    void Update() override { Refresh(); }

private:
    Vec2 reference_{1080, 1920};
    float match_ = 0.5f;
    int lastWidth_ = 0, lastHeight_ = 0;
    Insets safePixels_;
    bool safeRead_ = false;
};

/// Screen size in pixels as the engine sees it (1080 × 1920 without an engine).
Vec2 ScreenPixels();

}  // namespace engine
