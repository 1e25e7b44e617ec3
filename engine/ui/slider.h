#pragma once
#include "engine/core/event.h"
#include "engine/scene/handle.h"
#include "engine/ui/selectable.h"

namespace engine {

class Node;

/// A horizontal slider over its node's rectangle, from `minValue` at the left to `maxValue`
/// at the right. Pressing or dragging sets the value under the finger; `onValueChanged` is
/// raised with every change. The fill (a RectTransform stretched from the left) and the
/// handle (a RectTransform whose anchors follow the value) are optional nodes.
class Slider : public Selectable {
public:
    Slider() = default;
    Slider(float min, float max, float value) : minValue_(min), maxValue_(max), value_(value) {}
    Slider(const Slider& other)
        : Selectable(other), minValue_(other.minValue_), maxValue_(other.maxValue_), value_(other.value_),
          wholeNumbers_(other.wholeNumbers_) {}

    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    /// The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void SetFill(Node* fill);
    void SetHandle(Node* handle);

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerMove(const PointerEvent& event, bool inside) override;
    void OnDrag(const PointerEvent& event) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }
    void ExposeState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;

private:
    float Clean(float value) const;
    bool Set(float value);
    void SetFromScreen(Vec2 screen);
    void Show();

    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Ref<Node> fill_, handle_;
};

}  // namespace engine
