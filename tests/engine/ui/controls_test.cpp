/*
 * Drives a Toggle and a Slider by simulated touch and by direct calls, and checks value, visuals
 * and notifications together. A listener added after the canvas is open collects the reported
 * values in a vector, which shows their order and number. Canvas units equal screen pixels here,
 * so touch points follow from the element rectangles.
 */
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

class ControlsTest : public testing_support::UiTest {};

TEST_F(ControlsTest, ToggleFlipsOnTapShowsTheMatchingImageAndReportsTheNewValue) {
    const auto on = engine::Texture::Solid("on", 4, 0x00ff00ff);
    const auto off = engine::Texture::Solid("off", 4, 0x808080ff);
    engine::Toggle* toggle = nullptr;
    Node* check = nullptr;
    OpenCanvas([&](Node& canvas) {
        Node& n = ui::Element(canvas, "Musica", {0, 0}, {100, 100}, {120, 120});
        n.AddComponent<engine::Image>();
        toggle = &n.AddComponent<engine::Toggle>(true);
        // The toggle is already on when its images and checkmark arrive, and both must show that
        // state without a tap.
        toggle->SetImages(on, off);
        check = &ui::Element(n, "Marca", {0.5f, 0.5f}, {0, 0}, {40, 40});
        toggle->SetCheckmark(check);
    });
    auto* image = toggle->node().GetComponent<engine::Image>();
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&](bool value) { seen.push_back(value); });
    EXPECT_EQ(image->sprite(), on);
    EXPECT_TRUE(check->activeSelf());

    // Centre of the 120 wide square that starts at 100: 100 + 60 = 160.
    Tap({160, 160});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(image->sprite(), off);
    EXPECT_FALSE(check->activeSelf());
    Tap({160, 160});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(image->sprite(), on);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    // The image follows but the listener is not called, so seen keeps its two entries.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(image->sprite(), off);
    EXPECT_EQ(seen.size(), 2u);
    nlohmann::json state;
    toggle->ExposeState(state);
    EXPECT_EQ(state["isOn"], false);
}

TEST_F(ControlsTest, SliderFollowsTheFingerRaisesEveryChangeAndKeepsToItsRange) {
    engine::Slider* slider = nullptr;
    Node* fill = nullptr;
    OpenCanvas([&](Node& canvas) {
        Node& n = ui::Element(canvas, "Volumen", {0, 0}, {100, 500}, {800, 60});
        n.AddComponent<engine::Image>();
        slider = &n.AddComponent<engine::Slider>(0.0f, 100.0f, 50.0f);
        fill = &ui::Stretch(n, "Relleno");
        slider->SetFill(fill);
    });
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    // 50 of 100 fills half of the 800 wide slider.
    EXPECT_FLOAT_EQ(fill->GetComponent<engine::RectTransform>()->size().x, 400);

    // x = 300 lies 200 into a width of 800, which gives 25 on the 0 to 100 range.
    Tap({100 + 200, 530});  // a quarter of the way
    EXPECT_FLOAT_EQ(slider->value(), 25);
    EXPECT_FLOAT_EQ(fill->GetComponent<engine::RectTransform>()->size().x, 200);
    Drag({300, 530}, {2000, 530}, 4);  // dragged past the end
    EXPECT_FLOAT_EQ(slider->value(), 100);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.front(), 25);
    EXPECT_FLOAT_EQ(values.back(), 100);

    slider->SetWholeNumbers(true);
    // 33.4 is rounded to 33, so the later SetValue(33) equals the stored value.
    slider->SetValue(33.4f);
    EXPECT_FLOAT_EQ(slider->value(), 33);
    const auto count = values.size();
    slider->SetValue(33);  // no change, no notification
    EXPECT_EQ(values.size(), count);
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

}  // namespace
