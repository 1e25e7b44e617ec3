#pragma once
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>

namespace engine {

enum class LayoutAxis { Vertical, Horizontal, Grid };
/// Where a column or row puts its children along its axis when they do not fill it: from the
/// top (or left), centred, at the bottom (or right), or spread with equal gaps between them.
enum class LayoutAlign { Start, Center, End, Spread };

/// Lays the active children (those with a RectTransform, and no LayoutElement that opts out)
/// of its node out in a column from the
/// top, a row from the left, or a grid of `cellSize` cells filled row by row from the top and
/// centred across. Column and row children keep their own length along the axis (or take
/// `cellSize` when it is set on that axis) and stretch across it with `stretchAcross`. With
/// `fitContent` the node's own RectTransform grows or shrinks to hold them (put its pivot and
/// anchors at the top, or the left, so that it grows away from them). Runs in every frame in
/// which something visible changed. `align` places a column's or row's children along the
/// axis; with `expand` they share its length evenly instead of keeping their own.
class LayoutGroup : public CloneableComponent<LayoutGroup> {
public:
    LayoutGroup() = default;
    explicit LayoutGroup(LayoutAxis layoutAxis, float gap = 0) : axis(layoutAxis), spacing(gap) {}

    LayoutAxis axis = LayoutAxis::Vertical;
    float spacing = 0;
    Insets padding;
    Vec2 cellSize;
    int columns = 0;  ///< grid: 0 fits as many as the width allows
    bool stretchAcross = true;
    bool fitContent = false;
    LayoutAlign align = LayoutAlign::Start;
    bool expand = false;
    /// Hidden children keep their place (stars that appear one by one in their slots).
    bool keepHiddenPlaces = false;

    /// Lays the children out now.
    void Rebuild();

protected:
    void OnEnable() override { Rebuild(); }
    void Update() override;

private:
    std::uint64_t builtAt_ = 0;  // Node::VisualStamp() after the last rebuild
};

}  // namespace engine
