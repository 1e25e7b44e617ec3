/*
 * Checks which element gets a touch or a back press when buttons, panels, overlays, scroll views
 * and the game board compete for it. Input is queued on engine->input() and handled by the next
 * frame, so each push is followed by RunFrames before a result is read. Clicks are counted in
 * local ints that the listeners change. The overUI flag of a touch tells the board whether the
 * touch belongs to the UI, and back presses under an overlay have a flag of their own.
 */
#include "engine/core/routine.h"
#include "engine/scene/collider.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay.h"
#include "engine/ui/raycast_blocker.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

class InputRoutingTest : public testing_support::UiTest {
protected:
    // A 200 × 100 button with its lower-left corner at `at`; counts its clicks.
    engine::Button& AddButton(Node& parent, const std::string& name, Vec2 at, int* clicks) {
        Node& n = ui::Element(parent, name, {0, 0}, at, {200, 100});
        n.AddComponent<engine::Image>();
        auto& b = n.AddComponent<engine::Button>();
        // The counter is held by pointer, so the caller's int must live as long as the button can
        // be clicked.
        b.onClick.Add([clicks] { ++*clicks; });
        return b;
    }
    // The count is tested first, so with no finger down this is false and GetTouch is not called.
    bool FirstTouchOverUI() const { return engine->input().touchCount() > 0 && engine->input().GetTouch(0).overUI; }
};

struct PressCase {
    const char* name;
    std::vector<Vec2> path;  // down at the first point, up at the last
    bool interactable;
    int clicks;
};

class ButtonPress : public InputRoutingTest, public testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPress, ClicksOnlyWhenReleasedInsideWhileInteractable) {
    const PressCase& c = GetParam();
    int clicks = 0;
    engine::Button* button = nullptr;
    OpenCanvas([&](Node& canvas) { button = &AddButton(canvas, "Boton", {100, 100}, &clicks); });
    button->SetInteractable(c.interactable);
    engine->input().PushTouchDown(0, c.path.front());
    RunFrames(1);
    EXPECT_EQ(button->pressed(), c.interactable);
    // Only the points between the first and the last are moves. A path of two points skips the
    // loop, and i + 1 avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
        engine->input().PushTouchMove(0, c.path[i]);
        RunFrames(1);
    }
    engine->input().PushTouchUp(0, c.path.back());
    RunFrames(1);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(button->pressed());
}

// The button covers x 100 to 300 and y 100 to 200. The release at (500, 150) is outside and gives
// no click, while (160, 140) is inside again and gives one although the finger left in between.
INSTANTIATE_TEST_SUITE_P(Paths, ButtonPress,
                         testing::Values(PressCase{"Tap", {{150, 150}, {150, 150}}, true, 1},
                                         PressCase{"ReleasedOutside", {{150, 150}, {500, 150}, {500, 150}}, true, 0},
                                         PressCase{"OutAndBackIn", {{150, 150}, {500, 500}, {160, 140}, {160, 140}}, true, 1},
                                         PressCase{"NotInteractable", {{150, 150}, {150, 150}}, false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(InputRoutingTest, PressedLookTintsTheButtonImageWhileHeld) {
    int clicks = 0;
    engine::Button* button = nullptr;
    OpenCanvas([&](Node& canvas) { button = &AddButton(canvas, "Boton", {100, 100}, &clicks); });
    auto* image = button->node().GetComponent<engine::Image>();
    EXPECT_EQ(image->stateTint(), button->normalTint);
    engine->input().PushTouchDown(0, {150, 150});
    RunFrames(1);
    EXPECT_EQ(image->stateTint(), button->pressedTint);
    engine->input().PushTouchUp(0, {150, 150});
    RunFrames(1);
    EXPECT_EQ(image->stateTint(), button->normalTint);
    button->SetInteractable(false);
    EXPECT_EQ(image->stateTint(), button->disabledTint);
}

TEST_F(InputRoutingTest, AButtonUnderAnOpenPanelDoesNotGetTheTouch) {
    int beneath = 0, onPanel = 0;
    Node* panel = nullptr;
    OpenCanvas([&](Node& canvas) {
        AddButton(canvas, "Boton", {100, 100}, &beneath);
        panel = &ui::Stretch(canvas, "Panel");
        // An image without a sprite, half transparent, still stops touches over its whole
        // rectangle.
        panel->AddComponent<engine::Image>(nullptr, Color{0, 0, 0, 0.5f});
        AddButton(*panel, "Cerrar", {600, 600}, &onPanel);
    });
    Tap({150, 150});
    EXPECT_EQ(beneath, 0);
    Tap({650, 650});
    EXPECT_EQ(onPanel, 1);

    panel->SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(beneath, 1);
}

TEST_F(InputRoutingTest, TheTopmostOfOverlappingElementsTakesTheTouch) {
    int under = 0, over = 0;
    OpenCanvas([&](Node& canvas) {
        AddButton(canvas, "Debajo", {100, 100}, &under);
        AddButton(canvas, "Encima", {150, 120}, &over);
    });
    Tap({200, 150});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({120, 110});  // only the lower one is there
    EXPECT_EQ(under, 1);
}

TEST_F(InputRoutingTest, ElementsThatLetTouchesThroughDoNotBlock) {
    int clicks = 0;
    OpenCanvas([&](Node& canvas) {
        AddButton(canvas, "Boton", {100, 100}, &clicks);
        Node& picture = ui::Stretch(canvas, "Adorno");
        picture.AddComponent<engine::Image>().SetRaycastTarget(false);
        Node& faded = ui::Stretch(canvas, "Grupo");
        // The group's setting also covers the RaycastBlocker on the same node, which would
        // otherwise stop the tap.
        faded.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
        faded.AddComponent<engine::RaycastBlocker>();
    });
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputRoutingTest, TouchesOffTheUiStayForTheBoardsOwnQuery) {
    int clicks = 0;
    OpenScreen("Tablero", [&](Node& root) {
        Node& card = root.CreateChild("Carta");
        card.AddComponent<engine::BoxCollider2D>(Vec2{2, 2});
        Node& canvas = ui::AddCanvas(root);
        AddButton(canvas, "Pausa", {0, 1800}, &clicks);
    });
    const Vec2 cardOnScreen = engine->camera().WorldToScreen({0, 0});
    engine->input().PushTouchDown(0, cardOnScreen);
    RunFrames(1);
    EXPECT_FALSE(FirstTouchOverUI());
    // Screen to world undoes the conversion above, so the query lands on the card at the origin
    // without any camera numbers.
    const Vec2 world = engine->camera().ScreenToWorld(engine->input().GetTouch(0).position);
    EXPECT_NE(engine::OverlapPoint(*engine->screens().currentRoot(), world), nullptr);
    engine->input().PushTouchUp(0, cardOnScreen);
    RunFrames(1);

    engine->input().PushTouchDown(0, {50, 1850});
    RunFrames(1);
    EXPECT_TRUE(FirstTouchOverUI());
}

// Counts half seconds of real time, so it advances even at time scale 0. The loop has no end of
// its own.
class RealTimeCounter : public engine::Component {
public:
    int ticks = 0;

protected:
    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        for (;;) {
            co_await engine::WaitRealSeconds(0.5);
            ++ticks;
        }
    }
};

TEST_F(InputRoutingTest, AnOverlayTakesAllInputAndRunsWhileTheGameIsPaused) {
    int beneath = 0, onOverlay = 0;
    OpenCanvas([&](Node& canvas) { AddButton(canvas, "Boton", {100, 100}, &beneath); });
    engine->SetTimeScale(0);
    Node& overlay = engine::OpenOverlay(*engine, "Video", {0, 0, 0, 0});
    Node& close = ui::Element(overlay, "Cerrar", {0, 0}, {800, 1700}, {200, 100});
    close.AddComponent<engine::Image>();
    close.AddComponent<engine::Button>().onClick.Add([&] { ++onOverlay; });
    auto& counter = overlay.AddComponent<RealTimeCounter>();
    auto& spin = close.AddComponent<engine::Animator>();
    // SetRealTime is not called on this animator. Being under the overlay must be enough for it to
    // run at time scale 0.
    spin.AddClip(engine::AnimationClip("Giro", 1).Rotation("", {{0, 0}, {1, 90}}));

    engine->input().PushTouchDown(0, {150, 150});
    RunFrames(1);
    EXPECT_TRUE(FirstTouchOverUI());  // the board must not take it either
    engine->input().PushTouchUp(0, {150, 150});
    RunFrames(1);
    EXPECT_EQ(beneath, 0);
    Tap({850, 1750});
    EXPECT_EQ(onOverlay, 1);
    engine->input().PushBack();
    RunFrames(1);
    EXPECT_FALSE(engine->input().backPressed());  // a paused game must not resume under the overlay
    EXPECT_TRUE(engine->input().overlayBackPressed());

    // The 5 frames above and these 1.1 s make about 1.27 s: ticks at 0.5 and 1.0 but not yet at
    // 1.5, and the 1 s clip has reached 90.
    RunSeconds(1.1);
    EXPECT_EQ(counter.ticks, 2);
    EXPECT_NEAR(close.localRotation(), 90, 0.01);

    // The time scale is still 0 from here on, so the button and the back press must work in a
    // paused game once the overlay is gone.
    overlay.Destroy();
    RunFrames(1);
    Tap({150, 150});
    EXPECT_EQ(beneath, 1);
    engine->input().PushBack();
    RunFrames(1);
    EXPECT_TRUE(engine->input().backPressed());
}

TEST_F(InputRoutingTest, DraggingAScrollViewTakesThePressAwayFromTheButtonInIt) {
    int clicks = 0;
    OpenCanvas([&](Node& canvas) {
        Node& view = ui::Element(canvas, "Vista", {0, 0}, {0, 0}, {1080, 1000});
        view.AddComponent<engine::Image>();
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        Node& content = ui::Element(view, "Contenido", {0, 1}, {0, 0}, {1080, 3000});
        scroll.SetContent(&content);
        // The content's top is at the view's top, y = 1000, so its bottom is at -2000 and the
        // button spans y 500 to 600, inside the view.
        AddButton(content, "Boton", {100, 2500}, &clicks);
    });
    auto* button = engine->FindNode("MainCanvas/Vista/Contenido/Boton")->GetComponent<engine::Button>();
    const Vec2 start = button->node().WorldRect()->Center();
    // The content moves with the finger, which therefore stays over the button. Without the scroll
    // view taking the press, the release would count as a click.
    Drag(start, start + Vec2{0, 200}, 8, /*release=*/false);
    EXPECT_FALSE(button->pressed());
    engine->input().PushTouchUp(0, start + Vec2{0, 200});
    RunFrames(1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
