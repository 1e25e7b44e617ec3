#pragma once
#include "engine/scene/component.h"

namespace engine {

/// Margins of a rectangle, in its own units.
struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;
    friend bool operator==(const Insets&, const Insets&) = default;
};

/// Places a UI element inside its parent's rectangle (the parent's RectTransform, or the
/// Canvas on the parent) and gives it a size. `anchorMin`/`anchorMax` are fractions of the
/// parent rectangle; when they differ on an axis the element stretches with it. The node's
/// position is its `pivot` (fraction of its own rectangle), `anchoredPosition` away from the
/// anchor point; `sizeDelta` is the size beyond what the anchors span. Units are the parent's
/// (canvas units under a Canvas). Every change lays the element and its children out at once.
class RectTransform : public CloneableComponent<RectTransform> {
public:
    RectTransform() = default;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 delta);

    /// Width and height; on a stretched axis the difference to the anchors' span goes into
    /// `sizeDelta`.
    void SetSize(Vec2 size);
    /// Anchored at one point of the parent (which is also the pivot), at `position` from it.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    /// Stretched over the parent, inset by the margins.
    void SetMargins(const Insets& margins);
    void FillParent() { SetMargins({}); }

    /// The current size and the rectangle in node units (the pivot is the origin).
    Vec2 size() const;
    Rect rect() const;
    /// The parent's rectangle in parent units, as this element is laid out in it.
    Rect ParentRect() const;

    /// Lays this element and its descendants out again (after the parent changed size).
    void Apply();

    std::optional<Rect> LocalBounds() const override { return rect(); }
    void ExposeState(nlohmann::json& state) const override;

protected:
    void OnEnable() override { Apply(); }

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    // What Apply last wrote, so that a position set from outside (SetPosition on the node)
    // is taken over instead of being undone.
    bool applied_ = false;
    Vec2 written_;
    Vec2 anchorPoint_;
};

}  // namespace engine
