#include "engine/ui/layout_group.h"

#include "engine/scene/node.h"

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
    struct Stamp {
        std::uint64_t& at;
        ~Stamp() { at = Node::VisualStamp(); }
    } stamp{builtAt_};
    auto* own = node().GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> items;
    for (std::size_t i = 0; i < node().childCount(); ++i) {
        Node* child = node().child(i);
        if (!child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) items.push_back(rt);
    }
    const Rect r = own->rect();
    const Insets& p = padding;
    float used = 0;
    if (axis == LayoutAxis::Vertical) {
        for (RectTransform* rt : items) {
            const Vec2 s = rt->size();
            const float h = cellSize.y > 0 ? cellSize.y : s.y;
            const float y = -(p.top + used + h / 2);
            if (stretchAcross) {
                rt->SetAnchors({0, 1}, {1, 1});
                rt->SetPivot({0.5f, 0.5f});
                rt->SetSizeDelta({-(p.left + p.right), h});
                rt->SetAnchoredPosition({(p.left - p.right) / 2, y});
            } else {
                rt->SetAnchors({0.5f, 1}, {0.5f, 1});
                rt->SetPivot({0.5f, 0.5f});
                rt->SetSizeDelta({cellSize.x > 0 ? cellSize.x : s.x, h});
                rt->SetAnchoredPosition({(p.left - p.right) / 2, y});
            }
            used += h + spacing;
        }
        if (!items.empty()) used -= spacing;
        if (fitContent) own->SetSize({r.w, p.top + used + p.bottom});
    } else if (axis == LayoutAxis::Horizontal) {
        for (RectTransform* rt : items) {
            const Vec2 s = rt->size();
            const float w = cellSize.x > 0 ? cellSize.x : s.x;
            const float x = p.left + used + w / 2;
            if (stretchAcross) {
                rt->SetAnchors({0, 0}, {0, 1});
                rt->SetPivot({0.5f, 0.5f});
                rt->SetSizeDelta({w, -(p.bottom + p.top)});
                rt->SetAnchoredPosition({x, (p.bottom - p.top) / 2});
            } else {
                rt->SetAnchors({0, 0.5f}, {0, 0.5f});
                rt->SetPivot({0.5f, 0.5f});
                rt->SetSizeDelta({w, cellSize.y > 0 ? cellSize.y : s.y});
                rt->SetAnchoredPosition({x, (p.bottom - p.top) / 2});
            }
            used += w + spacing;
        }
        if (!items.empty()) used -= spacing;
        if (fitContent) own->SetSize({p.left + used + p.right, r.h});
    } else {
        const Vec2 cell = cellSize.x > 0 && cellSize.y > 0 ? cellSize : Vec2{100, 100};
        const float inner = r.w - p.left - p.right;
        const int cols = columns > 0 ? columns : std::max(1, static_cast<int>(std::floor((inner + spacing) / (cell.x + spacing))));
        const int n = static_cast<int>(items.size());
        const int rows = (n + cols - 1) / cols;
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
