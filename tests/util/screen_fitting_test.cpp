// Camera aspect, background stretched over the view, and the fill bar.
#include "util/barra.h"
#include "util/camera_aspect.h"
#include "util/camera_background.h"

#include "engine/ui/image.h"
#include "engine/ui/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

class ScreenFittingTest : public testing_support::EngineTest {};

// The first screen keeps `wantedAspect` at its default, which has to come out as 1.778. The second
// sets 0.5625 while it is being built, so the value is in place before the frame after which the
// ratio is read.
TEST_F(ScreenFittingTest, CameraAspectSetsTheRatioWhenTheScreenOpens) {
    OpenScreen("Landscape", [](engine::Node& root) { root.CreateChild("Camera").AddComponent<util::CameraAspect>(); });
    engine->Frame();
    EXPECT_FLOAT_EQ(engine->camera().aspect(), 1.778f);
    OpenScreen("Portrait", [](engine::Node& root) {
        root.CreateChild("Camera").AddComponent<util::CameraAspect>().wantedAspect = 0.5625f;
    });
    engine->Frame();
    EXPECT_FLOAT_EQ(engine->camera().aspect(), 0.5625f);
}

struct BackgroundCase {
    const char* name;
    bool rotate90;
    engine::Vec3 scale;
    // The case with 90 here expects the same scale as the one with 0, so a rotation already on the
    // node must not change the fit; only `isRotate90` swaps the sides.
    float turned = 0;  // the node's own rotation, degrees
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }

class CameraBackgroundTest : public ScreenFittingTest, public testing::WithParamInterface<BackgroundCase> {};

TEST_P(CameraBackgroundTest, CoversTheViewWithOnePercentToSpare) {
    // A 10 x 20 sprite, orthographic size 5, a 1080 x 1920 screen: the view is 5.625 x 10.
    const BackgroundCase& c = GetParam();
    engine::Node* background = nullptr;
    OpenScreen("Fondo", [&](engine::Node& root) {
        auto& bg = root.CreateChild("Fondo");
        bg.AddComponent<engine::SpriteRenderer>(nullptr, engine::Vec2{10, 20});
        // If this scale were counted in the measurement, the sprite would pass for 30 x 60 and the
        // results would be a third of those expected.
        bg.SetLocalScale({3, 3, 1});  // reset before measuring
        bg.SetLocalRotation(c.turned);
        background = &bg;
        auto& fit = root.CreateChild("Camara").AddComponent<util::CameraBackground>();
        fit.BackGround = &bg;
        fit.isRotate90 = c.rotate90;
    });
    engine->Frame();
    // The expected scales rest on a view height of 2 * 5 = 10, so the test stops here if the
    // camera's size differs.
    ASSERT_FLOAT_EQ(engine->camera().orthographicSize, 5);
    EXPECT_NEAR(background->localScale().x, c.scale.x, 1e-6);
    EXPECT_NEAR(background->localScale().y, c.scale.y, 1e-6);
    // The node started with z = 1, so this shows that the fit writes z too.
    EXPECT_EQ(background->localScale().z, 0);
}

// Upright: 5.625 / 10 * 1.01 = 0.568125 across and 10 / 20 * 1.01 = 0.505 up. Turned, the sprite's
// width spans the view's height and its height the view's width: 10 / 10 * 1.01 = 1.01 and 5.625 /
// 20 * 1.01 = 0.2840625.
INSTANTIATE_TEST_SUITE_P(Sprite, CameraBackgroundTest,
                         testing::Values(BackgroundCase{"Upright", false, {0.568125f, 0.505f, 0}},
                                         BackgroundCase{"Turned", true, {1.01f, 0.2840625f, 0}},
                                         BackgroundCase{"TurnedNode", true, {1.01f, 0.2840625f, 0}, 90}),
                         [](const testing::TestParamInfo<BackgroundCase>& param) { return param.param.name; });

// With no sprite there is no size to measure, so even z has to stay 1, unlike in the fitted cases,
// where it ends at 0.
TEST_F(ScreenFittingTest, ABackgroundWithoutSpriteIsLeftAlone) {
    engine::Node* background = nullptr;
    OpenScreen("Fondo", [&](engine::Node& root) {
        background = &root.CreateChild("Fondo");
        background->SetLocalScale({2, 2, 1});
        root.CreateChild("Camara").AddComponent<util::CameraBackground>().BackGround = background;
    });
    engine->Frame();
    EXPECT_EQ(background->localScale(), (engine::Vec3{2, 2, 1}));
}

TEST_F(ScreenFittingTest, BarraFillsByValueAndTheImageClampsBeyondTheMaximum) {
    util::Barra* bar = nullptr;
    engine::Image* image = nullptr;
    OpenScreen("Carga", [&](engine::Node& root) {
        image = &root.CreateChild("Relleno").AddComponent<engine::Image>();
        image->SetType(engine::ImageType::Filled);
        bar = &root.CreateChild("Barra").AddComponent<util::Barra>();
        bar->Content = image;
    });
    bar->Valor = 50;
    engine->Frame();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    bar->Valor = 150;
    engine->Frame();
    // `Fill` reports the raw ratio, 1.5 for 150 where 50 gave 0.5; the limit of 1 shows up only in
    // the image.
    EXPECT_FLOAT_EQ(bar->Fill(), 1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    bar->Minimo = 20;
    bar->Maximo = 60;
    bar->Valor = 30;
    engine->Frame();
    // The fill is measured from the minimum: (30 - 20) / (60 - 20) = 0.25.
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);

    // No frame runs between these setters and the checks, so they must reach the image at once,
    // unlike `Valor`, which is followed by a frame.
    bar->SetFilterOrigin(1);
    EXPECT_EQ(bar->FilterOrigin(), 1);
    EXPECT_EQ(image->fillOrigin(), 1);
    bar->SetContentColor({0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(bar->ContentColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
}

}  // namespace
