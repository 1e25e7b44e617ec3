/*
 * Keeps a number within a range and mirrors it in the fill and handle anchors. Pointer input is
 * converted from screen space to a fraction of the node's width, then to a value, and ends in Set
 * like the calls from code. Set cleans, stores and shows the value; SetValue adds the event,
 * raised only on a real change.
 */
#include "engine/ui/slider.h"

#include "engine/core/engine.h"
#include "engine/render/scene_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_rect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clean(float value) const {
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // NaN would pass through clamp, and since it never equals itself, Set would then report a
    // change on every call.
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    return wholeNumbers_ ? std::round(value) : value;
}

bool Slider::Set(float value) {
    value = Clean(value);
    if (value == value_) return false;
    value_ = value;
    Show();
    return true;
}

void Slider::SetValue(float value) {
    if (Set(value)) onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float value) { Set(value); }

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    SetValue(value_);
    // The fraction can change while the value does not: 5 is halfway in 0..10 but a quarter of
    // 0..20, and SetValue skips an unchanged value.
    Show();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0;
    // This also works for a reversed range: 7.5 between 10 and 0 gives -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetFill(Node* fill) {
    fill_ = fill;
    Show();
}

void Slider::SetHandle(Node* handle) {
    handle_ = handle;
    if (handle)
        if (auto* image = handle->GetComponent<Image>()) SetTargetGraphic(image);
    Show();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void Slider::Show() {
    const float t = normalizedValue();
    if (Node* fill = fill_.get())
        if (auto* rt = fill->GetComponent<RectTransform>()) {
            rt->SetAnchors({0, rt->anchorMin().y}, {t, rt->anchorMax().y});
        }
    if (Node* handle = handle_.get())
        if (auto* rt = handle->GetComponent<RectTransform>()) {
            rt->SetAnchors({t, rt->anchorMin().y}, {t, rt->anchorMax().y});
            rt->SetAnchoredPosition({0, rt->anchoredPosition().y});
        }
}

void Slider::SetFromScreen(Vec2 screen) {
    if (!interactable()) return;
    const auto r = UiRect(node());
    if (!r || r->w <= 0) return;
    const Affine2D m = NodeToScreen(engine(), node());
    // A node scaled to zero has no inverse, so the touch cannot be mapped.
    if (m.Determinant() == 0) return;
    const Vec2 local = m.Inverse().Apply(screen);
    // With x = -100 and a width of 200, a local x of 50 gives 0.75.
    SetNormalizedValue((local.x - r->x) / r->w);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    SetFromScreen(event.position);
}

void Slider::OnPointerMove(const PointerEvent& event, bool inside) {
    // Passing true keeps the pressed look while the finger strays off the slider, since it still
    // moves the value.
    Selectable::OnPointerMove(event, true);
    (void)inside;
    SetFromScreen(event.position);
}

void Slider::OnDrag(const PointerEvent& event) { SetFromScreen(event.position); }

void Slider::ExposeState(nlohmann::json& state) const {
    Selectable::ExposeState(state);
    state["value"] = value_;
}

}  // namespace engine
