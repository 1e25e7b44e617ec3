/*
 * Checks where the canvas, anchors, safe area and layout groups put their elements, mostly by
 * comparing world rectangles in screen pixels. Elements are built in the screen builder, and
 * ExpectRect reads WorldRect afterwards. Tests for another screen size call Restart before they
 * open a screen, because it replaces the whole engine. y grows upwards, so a place given from the
 * top is written as 1920 minus a distance.
 */
#include "engine/automation/script_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/safe_area.h"
#include "tests/engine/ui/ui_fixture.h"

#include <sstream>

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;
namespace ui = engine::ui;

class LayoutTest : public testing_support::UiTest {
protected:
    void Restart(int width, int height) {
        // The old engine goes first, so two never exist side by side here. Pointers to its nodes
        // are invalid afterwards.
        engine.reset();
        std::string error;
        engine::EngineOptions options;
        options.dataDir = dir.path();
        options.writeLogFile = false;
        engine = engine::Engine::Create(options, std::make_unique<engine::HeadlessBackend>(1.0f / 30, width, height), &error);
        ASSERT_TRUE(engine) << error;
    }
};

void ExpectRect(const Node& node, Rect want) {
    const auto got = node.WorldRect();
    ASSERT_TRUE(got) << node.Path();
    EXPECT_NEAR(got->x, want.x, 0.5f) << node.Path();
    EXPECT_NEAR(got->y, want.y, 0.5f) << node.Path();
    EXPECT_NEAR(got->w, want.w, 0.5f) << node.Path();
    EXPECT_NEAR(got->h, want.h, 0.5f) << node.Path();
}

// match weighs the width ratio (0) against the height ratio (1) of the screen to the 1080 × 1920
// reference. scale and size are the expected results, with size times scale equal to the screen.
struct CanvasCase {
    int width, height;
    float match;
    float scale;
    Vec2 size;
};

class CanvasScaling : public LayoutTest, public testing::WithParamInterface<CanvasCase> {};

TEST_P(CanvasScaling, ReferenceSizeFitsTheScreenAndCanvasUnitsMapToPixels) {
    const CanvasCase c = GetParam();
    Restart(c.width, c.height);
    Node* corner = nullptr;
    engine::Canvas* canvas = nullptr;
    OpenScreen("Lienzo", [&](Node& root) {
        Node& n = ui::AddCanvas(root, "MainCanvas", c.match);
        canvas = n.GetComponent<engine::Canvas>();
        corner = &ui::Element(n, "Esquina", {1, 1}, {-10, -10}, {100, 50});
    });
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-3);
    EXPECT_NEAR(canvas->size().x, c.size.x, 0.5f);
    EXPECT_NEAR(canvas->size().y, c.size.y, 0.5f);
    // The element hangs from the top-right corner of the screen, in pixels.
    const float s = c.scale;
    ExpectRect(*corner, {static_cast<float>(c.width) - 110 * s, static_cast<float>(c.height) - 60 * s, 100 * s, 50 * s});
}

// For 1080 × 1440 the ratios are 1 and 0.75. With match 1 the scale is 0.75 and the canvas 1080 /
// 0.75 = 1440 wide; with 0.5 it is the square root of 0.75, 0.866, and not the average 0.875.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         testing::Values(CanvasCase{1080, 1920, 0.5f, 1, {1080, 1920}},
                                         CanvasCase{540, 960, 0.5f, 0.5f, {1080, 1920}},
                                         CanvasCase{1080, 2340, 0, 1, {1080, 2340}},
                                         CanvasCase{1080, 1440, 1, 0.75f, {1440, 1920}},
                                         CanvasCase{1080, 1440, 0.5f, 0.8660254f, {1247.08f, 1662.77f}}));

TEST_F(LayoutTest, AnchorsMarginsAndPivotsPlaceElementsInTheirParent) {
    Node *frame = nullptr, *topRight = nullptr, *centre = nullptr;
    OpenCanvas([&](Node& canvas) {
        // Margins run left, bottom, right, top: 1080 - 10 - 30 = 1040 wide and 1920 - 20 - 40 =
        // 1860 high.
        frame = &ui::Stretch(canvas, "Marco", {10, 20, 30, 40});
        topRight = &ui::Element(*frame, "Arriba", {1, 1}, {-5, -5}, {100, 50});
        centre = &frame->CreateChild("Centro");
        auto& rt = centre->AddComponent<engine::RectTransform>();
        rt.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});  // stretched across half the width
        // Along the stretched axis the delta adds to the anchored span, 520 - 20 = 500. Where both
        // anchors meet, as in y, it is the size itself.
        rt.SetSizeDelta({-20, 60});
        rt.SetAnchoredPosition({0, 100});
    });
    ExpectRect(*frame, {10, 20, 1040, 1860});
    ExpectRect(*topRight, {10 + 1040 - 105, 20 + 1860 - 55, 100, 50});
    ExpectRect(*centre, {10 + 260 + 10, 20 + 930 + 100 - 30, 500, 60});

    // Resizing the parent lays the children out again.
    frame->GetComponent<engine::RectTransform>()->SetMargins({0, 0, 0, 0});
    ExpectRect(*topRight, {1080 - 105, 1920 - 55, 100, 50});
    ExpectRect(*centre, {270 + 10, 960 + 100 - 30, 520, 60});
}

TEST_F(LayoutTest, AMoveMadeOnTheNodeIsKeptWhenTheLayoutRunsAgain) {
    Node* item = nullptr;
    OpenCanvas([&](Node& canvas) { item = &ui::Element(canvas, "Lista", {0, 1}, {0, 0}, {200, 400}); });
    item->SetPosition({50, 700, 0});  // as the deck screen restores its list position
    // Changing the size forces a new layout, which must not put the element back at its old anchor
    // offset. It hangs by its top-left corner, so growing does not move position() either.
    item->GetComponent<engine::RectTransform>()->SetSizeDelta({200, 500});
    RunFrames(2);
    EXPECT_FLOAT_EQ(item->position().x, 50);
    EXPECT_FLOAT_EQ(item->position().y, 700);
}

TEST_F(LayoutTest, SafeAreaKeepsItsChildrenClearOfTheInsets) {
    ASSERT_TRUE(engine->settings().Set("ui.safe_area.top", 90.0));
    ASSERT_TRUE(engine->settings().Set("ui.safe_area.bottom", 30.0));
    Node *safe = nullptr, *header = nullptr;
    OpenCanvas([&](Node& canvas) {
        safe = &ui::Stretch(canvas, "SafeArea");
        safe->AddComponent<engine::SafeArea>();
        header = &ui::Element(*safe, "Encabezado", {0.5f, 1}, {0, 0}, {1080, 200});
    });
    ExpectRect(*safe, {0, 30, 1080, 1800});
    ExpectRect(*header, {0, 1920 - 90 - 200, 1080, 200});
    ASSERT_TRUE(engine->settings().Set("ui.safe_area.top", 0.0));
    // The header hangs from the top, so it rises by the removed 90 to y = 1720; the bottom inset
    // stays 30.
    engine->FindNode("MainCanvas")->GetComponent<engine::Canvas>()->Refresh(true);  // as on a screen change
    RunFrames(1);
    ExpectRect(*header, {0, 1920 - 200, 1080, 200});
}

TEST_F(LayoutTest, LayoutGroupsStackRowsColumnsAndGridsAndFitTheirContent) {
    Node *column = nullptr, *grid = nullptr;
    OpenCanvas([&](Node& canvas) {
        column = &ui::Element(canvas, "Columna", {0, 1}, {0, 0}, {300, 10});
        auto& layout = column->AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Vertical, 10);
        // The last value is the top padding. The height becomes 20 + 3 × 100 + 2 × 10 + 5 = 345,
        // and the rows widen from 50 to 300 - 5 - 5 = 290.
        layout.padding = {5, 5, 5, 20};
        layout.fitContent = true;
        for (int i = 0; i < 3; ++i) ui::Element(*column, "Fila" + std::to_string(i), {0, 0}, {0, 0}, {50, 100});
        grid = &ui::Element(canvas, "Rejilla", {0, 0}, {0, 0}, {1000, 10});
        auto& cells = grid->AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Grid, 20);
        cells.cellSize = {200, 100};
        // Six cells in four columns need two rows: 2 × 100 + 20 = 220 high.
        cells.columns = 4;
        cells.fitContent = true;
        for (int i = 0; i < 6; ++i) ui::Element(*grid, "Celda" + std::to_string(i), {0, 0}, {0, 0}, {1, 1});
    });
    RunFrames(1);
    ExpectRect(*column, {0, 1920 - (20 + 3 * 100 + 2 * 10 + 5), 300, 345});
    ExpectRect(*column->child(1), {5, 1920 - 20 - 110 - 100, 290, 100});
    ExpectRect(*grid, {0, 0, 1000, 220});
    // Four cells a row, the block centred: 4 × 200 + 3 × 20 = 860 wide, from x = 70.
    ExpectRect(*grid->child(5), {70 + 220, 0, 200, 100});
}

TEST_F(LayoutTest, TapCommandHitsACanvasButtonOnAnyScreenSize) {
    Restart(540, 960);
    int clicks = 0;
    OpenScreen("Toque", [&](Node& root) {
        Node& canvas = ui::AddCanvas(root);
        Node& button = ui::Element(canvas, "Boton", {0, 0}, {700, 1500}, {200, 100});
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>().onClick.Add([&] { ++clicks; });
    });
    std::ostringstream err;
    engine::ScriptRunner runner(*engine, err);
    // The scale is 0.5 here, so the button's centre at canvas (800, 1550) is pixel (400, 775),
    // where the tap has to land.
    ASSERT_EQ(runner.RunText("tap MainCanvas/Boton\n"), 0) << err.str();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
