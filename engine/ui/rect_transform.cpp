/*
 * Computes a node's position and size from anchors, pivot, offset and the parent's rectangle.
 * Setters store their values and call Apply, which writes the node's position and then lays out
 * the children. Sizes are not stored but worked out from the parent on request. Apply also
 * remembers what it wrote, to tell its own positions from ones set on the node directly.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

#include <nlohmann/json.hpp>

namespace engine {

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Node::TouchVisual();
    Apply();
}

void RectTransform::SetPivot(Vec2 pivot) {
    if (pivot == pivot_) return;
    pivot_ = pivot;
    Node::TouchVisual();
    Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // The same value still needs a layout if the node has been moved since the last Apply.
    if (position == anchoredPosition_ && applied_ && node().localPosition().xy() == written_) return;
    anchoredPosition_ = position;
    applied_ = false;  // an explicit position wins over one set on the node from outside
    Apply();
}

void RectTransform::SetSizeDelta(Vec2 delta) {
    if (delta == sizeDelta_) return;
    sizeDelta_ = delta;
    Node::TouchVisual();
    Apply();
}

void RectTransform::SetSize(Vec2 size) {
    const Rect parent = ParentRect();
    const Vec2 span{(anchorMax_.x - anchorMin_.x) * parent.w, (anchorMax_.y - anchorMin_.y) * parent.h};
    SetSizeDelta(size - span);
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
    // Stops Apply from replacing the new anchoredPosition with one read back from the node.
    applied_ = false;
    Node::TouchVisual();
    Apply();
}

void RectTransform::SetMargins(const Insets& m) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    // The rectangle runs from anchor min + (left, bottom) to anchor max - (right, top).
    const Vec2 offsetMin{m.left, m.bottom}, offsetMax{-m.right, -m.top};
    sizeDelta_ = offsetMax - offsetMin;
    // With left 10, right 30 and pivot 0.5, sizeDelta.x is -40 and the position 10 - 20 = -10: a
    // parent spanning -100 to 100 gives an element from -90 to 70.
    anchoredPosition_ = {offsetMin.x + sizeDelta_.x * pivot_.x, offsetMin.y + sizeDelta_.y * pivot_.y};
    applied_ = false;
    Node::TouchVisual();
    Apply();
}

Rect RectTransform::ParentRect() const {
    const Node* parent = node().parent();
    if (!parent) return {};
    if (const auto* rt = parent->GetComponent<RectTransform>()) return rt->rect();
    if (const auto* canvas = parent->GetComponent<Canvas>()) return canvas->rect();
    // With an empty parent rectangle the size is just sizeDelta and the anchor point is the
    // parent's origin.
    return {};
}

Vec2 RectTransform::size() const {
    const Rect parent = ParentRect();
    return {(anchorMax_.x - anchorMin_.x) * parent.w + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * parent.h + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::Apply() {
    Node& n = node();
    // Must use the anchor point of the last layout, before it is recomputed below: a node moved to
    // x 50 with its anchor point at 20 gets an anchoredPosition.x of 30.
    if (applied_ && n.localPosition().xy() != written_) anchoredPosition_ = n.localPosition().xy() - anchorPoint_;
    const Rect parent = ParentRect();
    const Vec2 aMin{parent.x + anchorMin_.x * parent.w, parent.y + anchorMin_.y * parent.h};
    const Vec2 aMax{parent.x + anchorMax_.x * parent.w, parent.y + anchorMax_.y * parent.h};
    anchorPoint_ = {aMin.x + (aMax.x - aMin.x) * pivot_.x, aMin.y + (aMax.y - aMin.y) * pivot_.y};
    const Vec2 position = anchorPoint_ + anchoredPosition_;
    n.SetLocalPosition({position.x, position.y, n.localPosition().z});
    written_ = position;
    applied_ = true;
    // The descent stops at a child without a RectTransform; elements below such a child are not
    // laid out from here.
    for (std::size_t i = 0; i < n.childCount(); ++i)
        if (auto* child = n.child(i)->GetComponent<RectTransform>()) child->Apply();
}

void RectTransform::ExposeState(nlohmann::json& state) const {
    const Vec2 s = size();
    state["size"] = {s.x, s.y};
}

}  // namespace engine
