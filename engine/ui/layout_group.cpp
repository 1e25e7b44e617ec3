/*
 * Arranges a node's children by writing their RectTransforms. Update compares the global visual
 * stamp with the one saved after the last layout and calls Rebuild when they differ. Rebuild
 * gathers the children that take part, first rebuilding nested groups that fit their content, then
 * places them along one axis or in a grid, and finally resizes its own node if fitContent asks for
 * it.
 */
#include "engine/ui/layout_group.h"

#include "engine/scene/node.h"
#include "engine/ui/layout_element.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

void LayoutGroup::Update() {
    // Nothing that could move a child has changed since the last layout.
    if (builtAt_ == Node::VisualStamp()) return;
    Rebuild();
}

void LayoutGroup::Rebuild() {
    // The destructor saves the stamp on every way out, the early return included, and after all
    // the setters have run. Stamp changes made by the layout itself therefore do not ask for
    // another one in the next frame.
    struct Stamp {
        std::uint64_t& at;
        ~Stamp() { at = Node::VisualStamp(); }
    } stamp{builtAt_};
    auto* own = node().GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> items;
    for (std::size_t i = 0; i < node().childCount(); ++i) {
        Node* child = node().child(i);
        if (!child->activeSelf() && !keepHiddenPlaces) continue;
        if (const auto* e = child->GetComponent<LayoutElement>(); e && e->ignoreLayout) continue;
        // A child that fits its own content is measured after it has laid itself out, so
        // that nested rows and columns settle in one pass.
        if (auto* inner = child->GetComponent<LayoutGroup>(); inner && inner->fitContent && inner->enabled())
            inner->Rebuild();
        if (auto* rt = child->GetComponent<RectTransform>()) items.push_back(rt);
    }
    const Rect r = own->rect();
    const Insets& p = padding;
    float used = 0;
    if (axis != LayoutAxis::Grid) {
        const bool vertical = axis == LayoutAxis::Vertical;
        const float along = vertical ? r.h - p.top - p.bottom : r.w - p.left - p.right;
        const float fixed = vertical ? cellSize.y : cellSize.x;
        const auto count = static_cast<float>(items.size());
        // There is one gap fewer than there are children; an empty list would otherwise give a
        // negative gap.
        const float gaps = items.empty() ? 0 : spacing * (count - 1);
        std::vector<float> lengths;
        float total = 0;
        for (RectTransform* rt : items) {
            const Vec2 s = rt->size();
            float len = fixed > 0 ? fixed : vertical ? s.y : s.x;
            // Three children sharing 400 units with spacing 20 get (400 - 40) / 3 = 120 each.
            // Under fitContent the length follows from the children, so there is nothing to share
            // out.
            if (expand && !fitContent) len = std::max(0.0f, (along - gaps) / count);
            lengths.push_back(len);
            total += len;
        }
        // Free room along the axis decides where the block starts and, spread, the gaps.
        float start = 0, gap = spacing;
        // Negative when the children are too long: Center then lets them stick out at both ends,
        // End at the start. With fitContent it is 0, so both begin at the padding.
        const float room = fitContent ? 0 : along - total - gaps;
        if (align == LayoutAlign::Center) start = room / 2;
        if (align == LayoutAlign::End) start = room;
        // Spread replaces the spacing: three children of 100 in 500 units get gaps of 100. A
        // single child has no gap to divide by and is centred instead.
        if (align == LayoutAlign::Spread) {
            if (items.size() > 1) gap = (along - total) / (count - 1);
            else start = room / 2;
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            RectTransform* rt = items[i];
            const Vec2 s = rt->size();
            const float len = lengths[i];
            // The pivots are set to the middle below, so positions are those of centres; used
            // holds the lengths and gaps of the children before this one.
            const float mid = start + used + len / 2;
            if (vertical) {
                // Children hang from the top edge and y points up, so going down is negative.
                const float y = -(p.top + mid);
                if (stretchAcross) {
                    rt->SetAnchors({0, 1}, {1, 1});
                    // With stretched anchors the size delta is added to the parent's width, so the
                    // padding is subtracted.
                    rt->SetSizeDelta({-(p.left + p.right), len});
                } else {
                    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
                    rt->SetSizeDelta({cellSize.x > 0 ? cellSize.x : s.x, len});
                }
                rt->SetPivot({0.5f, 0.5f});
                // Uneven padding shifts the centre: left 30 and right 10 in a width of 200 make
                // the child 160 wide and move it 10 to the right, so it spans 30 to 190.
                rt->SetAnchoredPosition({(p.left - p.right) / 2, y});
            } else {
                const float x = p.left + mid;
                if (stretchAcross) {
                    rt->SetAnchors({0, 0}, {0, 1});
                    rt->SetSizeDelta({len, -(p.bottom + p.top)});
                } else {
                    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
                    rt->SetSizeDelta({len, cellSize.y > 0 ? cellSize.y : s.y});
                }
                rt->SetPivot({0.5f, 0.5f});
                rt->SetAnchoredPosition({x, (p.bottom - p.top) / 2});
            }
            used += len + gap;
        }
        // The loop also adds a gap after the last child.
        if (!items.empty()) used -= gap;
        // Resizing can come last because the children are anchored to the top or left edge and
        // keep their distance from it.
        if (fitContent) {
            if (vertical) own->SetSize({r.w, p.top + used + p.bottom});
            else own->SetSize({p.left + used + p.right, r.h});
        }
    } else {
        const Vec2 cell = cellSize.x > 0 && cellSize.y > 0 ? cellSize : Vec2{100, 100};
        const float inner = r.w - p.left - p.right;
        // A row of n cells has n - 1 gaps, so one spacing is added before dividing: a width of 340
        // with cells of 100 and spacing 20 gives 360 / 120 = 3. At least one column remains, since
        // cols is a divisor below.
        const int cols = columns > 0 ? columns : std::max(1, static_cast<int>(std::floor((inner + spacing) / (cell.x + spacing))));
        const int n = static_cast<int>(items.size());
        // Rounds up: 7 items in 3 columns make 3 rows.
        const int rows = (n + cols - 1) / cols;
        // Counts all columns, even in an incomplete row, so the last row lines up with the left of
        // the block. Three cells of 100 with spacing 20 have their centres at -120, 0 and 120.
        const float blockW = static_cast<float>(cols) * cell.x + static_cast<float>(cols - 1) * spacing;
        for (int i = 0; i < n; ++i) {
            const int c = i % cols, row = i / cols;
            RectTransform* rt = items[static_cast<std::size_t>(i)];
            rt->SetAnchors({0.5f, 1}, {0.5f, 1});
            rt->SetPivot({0.5f, 0.5f});
            rt->SetSizeDelta(cell);
            rt->SetAnchoredPosition({(p.left - p.right) / 2 - blockW / 2 + static_cast<float>(c) * (cell.x + spacing) + cell.x / 2,
                                     -(p.top + static_cast<float>(row) * (cell.y + spacing) + cell.y / 2)});
        }
        used = rows > 0 ? static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing : 0;
        if (fitContent) own->SetSize({r.w, p.top + used + p.bottom});
    }
}

}  // namespace engine
