/*
 * Draws small scenes with the headless engine and checks them in three ways: single pixels at
 * places worked out by hand, whole pictures against goldens, and counts of frames or of redrawn
 * area. OpenScreen builds a scene, later changes go through pointers kept from it, and Draw or
 * RunFrames moves on to the next picture. ChangesTest uses a renderer with a surface of its own,
 * whose picture after drawing just the changes must equal a full redraw. PixelAt counts y from the
 * bottom, while SDL surfaces and rectangles count from the top.
 */
#include "engine/automation/script_runner.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_walk.h"
#include "engine/render/shapes.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/overlay.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/kept_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

using testing_support::DifferentPixels;
using testing_support::KeptPicture;

using engine::Color;
using engine::Node;
using engine::Vec2;
using testing_support::MatchesGolden;
using testing_support::Near;
using testing_support::PixelAt;
using testing_support::Rgba;
namespace ui = engine::ui;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};

class RenderTest : public testing_support::RenderTest {};

// Four coloured quarters, so that a picture shows whether a fill crops the image or squeezes it.
engine::TexturePtr Quarters() {
    // Quarter q is at column q % 2 and row q / 2, counted from the top: red and green above, blue
    // and white below, each 32 pixels square.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    const Uint32 colours[4] = {SDL_MapRGBA(s->format, 255, 60, 60, 255), SDL_MapRGBA(s->format, 60, 200, 60, 255),
                               SDL_MapRGBA(s->format, 60, 110, 255, 255), SDL_MapRGBA(s->format, 255, 255, 255, 255)};
    for (int q = 0; q < 4; ++q) {
        SDL_Rect r{(q % 2) * 32, (q / 2) * 32, 32, 32};
        SDL_FillRect(s, &r, colours[q]);
    }
    return std::make_shared<engine::Texture>("quarters", s);
}

TEST_F(RenderTest, ShearedSpriteCornersLandWhereItsWorldMatrixPutsThem) {
    // A card inside a board that is stretched per axis and then turned: the card is a
    // parallelogram on the screen, not a rectangle.
    Node* card = nullptr;
    OpenScreen("Shear", [&](Node& root) {
        // This is half the view's height in units: 10 units over 1920 pixels is 192 pixels a unit,
        // so the 2 x 2 card is some hundreds of pixels wide and the 6 pixel probes below are small
        // beside it.
        engine->camera().orthographicSize = 5;
        Node& board = root.CreateChild("Board");
        // The card turns inside a board whose axes are scaled by 1.5 and 0.7, so the scaling comes
        // after the card's own turn and skews its axes; with equal scales it would stay a
        // rectangle.
        board.SetLocalScale({1.5f, 0.7f, 1});
        board.SetLocalRotation(25);
        card = &board.CreateChild("Card");
        card->SetLocalRotation(40);
        card->AddComponent<engine::SpriteRenderer>(engine::Texture::Solid("red", 8, 0xff0000ff), Vec2{2, 2});
    });
    SDL_Surface* picture = Draw();
    ASSERT_NE(picture, nullptr);
    const engine::Affine2D toScreen = engine::NodeToScreen(*engine, *card);
    // This dot product of the card's axes on the screen is 0 for a rectangle without shear. It
    // guards the test itself: without shear the corner checks below would prove nothing about it.
    EXPECT_NE(toScreen.a * toScreen.c + toScreen.b * toScreen.d, 0.0f) << "the card's axes should not be perpendicular";
    const Vec2 centre = toScreen.Apply({0, 0});
    for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        const Vec2 c = toScreen.Apply(corner);
        // A unit vector toward the centre, so each corner is probed 6 pixels inside and 6 outside
        // along the diagonal, which leaves room for rounding at the edge.
        const Vec2 towardCentre = (centre - c) * (1 / (centre - c).Length());
        const Vec2 in = c + towardCentre * 6, out = c - towardCentre * 6;
        SCOPED_TRACE(testing::Message() << "corner at " << c.x << ", " << c.y);
        EXPECT_TRUE(Near(PixelAt(picture, static_cast<int>(in.x), static_cast<int>(in.y)), kRed));
        EXPECT_TRUE(Near(PixelAt(picture, static_cast<int>(out.x), static_cast<int>(out.y)), kBlack));
    }
    EXPECT_TRUE(MatchesGolden(picture, "sheared_sprite"));
}

// The accents, opening marks and quotes need glyphs beyond ASCII. The fixture pins the font, so
// this golden holds for that font alone. The second label adds bold, a colour, left alignment and
// a box 600 wide.
TEST_F(RenderTest, SpanishLabelWithAccentsMatchesGolden) {
    OpenScreen("Texto", [](Node& root) {
        Node& canvas = ui::AddCanvas(root);
        Node& line = ui::Element(canvas, "Linea", {0.5f, 0.5f}, {0, 200}, {1000, 120});
        line.AddComponent<engine::Label>("¡Año del ñandú: acción y pingüinos!", 56);
        Node& wrapped = ui::Element(canvas, "Parrafo", {0.5f, 0.5f}, {0, -100}, {600, 300});
        auto& label = wrapped.AddComponent<engine::Label>("Él añadió más canciones: «Señora de la noche».", 48);
        label.SetBold(true);
        label.SetColor({1, 0.85f, 0.3f, 1});
        label.SetAlign(engine::TextAlign::Left);
    });
    SDL_Surface* picture = Draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(MatchesGolden(picture, "label_es"));
}

TEST_F(RenderTest, ImageFillsAndSlicesMatchGolden) {
    OpenScreen("Rellenos", [](Node& root) {
        Node& canvas = ui::AddCanvas(root);
        const auto box = engine::RoundedRectTexture(96, 32);
        struct Case {
            engine::FillMethod method;
            int origin;
            float amount;
            bool clockwise;
        };
        const Case cases[] = {
            {engine::FillMethod::Horizontal, 0, 0.3f, true}, {engine::FillMethod::Horizontal, 1, 0.6f, true},
            {engine::FillMethod::Vertical, 0, 0.25f, true},  {engine::FillMethod::Vertical, 1, 0.75f, true},
            {engine::FillMethod::Radial360, 0, 0.6f, true},  {engine::FillMethod::Radial360, 2, 0.35f, false},
        };
        int i = 0;
        for (const Case& c : cases) {
            // Three to a row, 340 apart: i = 4 is column 1, row 1, at x = 400 and 420 below the
            // top. With anchor (0, 1), y counts down from the top edge as a negative number.
            Node& n = ui::Element(canvas, "Relleno" + std::to_string(i), {0, 1},
                                  {60.0f + static_cast<float>(i % 3) * 340, -80.0f - static_cast<float>(i / 3) * 340},
                                  {280, 280});
            auto& image = n.AddComponent<engine::Image>(Quarters());
            image.SetType(engine::ImageType::Filled);
            image.SetFillMethod(c.method);
            image.SetFillOrigin(c.origin);
            image.SetFillAmount(c.amount);
            image.SetFillClockwise(c.clockwise);
            ++i;
        }
        // A sliced panel keeps its round corners however it is stretched.
        Node& wide = ui::Element(canvas, "Panel", {0.5f, 0}, {0, 300}, {900, 200});
        wide.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        auto& panel = wide.AddComponent<engine::Image>(box, Color{1, 0.6f, 0.2f, 1});
        panel.SetType(engine::ImageType::Sliced);
        panel.SetBorder({32, 32, 32, 32});
    });
    SDL_Surface* picture = Draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(MatchesGolden(picture, "image_fills"));
    // Horizontal from the left, 30 %: the left end of the picture, not all of it squeezed.
    EXPECT_TRUE(Near(PixelAt(picture, 70, 1920 - 300), Rgba{60, 110, 255, 255}));
    // The box starts at x = 60 and 30 % of its 280 is 84, so the fill ends at 144. At 130 the
    // cropped picture is still in its blue left half; squeezed into 84 pixels, its white right
    // half would be here.
    EXPECT_TRUE(Near(PixelAt(picture, 130, 1920 - 300), Rgba{60, 110, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(picture, 60 + 280 * 0.5, 1920 - 300), kBlack));
}

TEST_F(RenderTest, LaterInTheHierarchyIsDrawnOnTopAndOverlaysAboveEverything) {
    OpenScreen("Orden", [](Node& root) {
        Node& canvas = ui::AddCanvas(root);
        Node& back = ui::Element(canvas, "Atras", {0, 0}, {100, 100}, {400, 400});
        back.AddComponent<engine::Image>(nullptr, Color{1, 0, 0, 1});
        Node& child = ui::Element(back, "Hijo", {0, 0}, {0, 0}, {200, 200});
        child.AddComponent<engine::Image>(nullptr, Color{0, 1, 0, 1});
        Node& sibling = ui::Element(canvas, "Hermano", {0, 0}, {250, 250}, {400, 400});
        sibling.AddComponent<engine::Image>(nullptr, Color{0, 0, 1, 1});
    });
    // Opened white and switched off before the first Draw: the first picture must come out without
    // it, the second with it over everything.
    Node& overlay = engine::OpenOverlay(*engine, "Encima", {1, 1, 1, 1});
    ui::Element(overlay, "Nada", {0, 0}, {0, 0}, {1, 1});
    overlay.SetActive(false);
    SDL_Surface* picture = Draw();
    EXPECT_TRUE(Near(PixelAt(picture, 150, 150), {0, 255, 0, 255}));  // child over its parent
    EXPECT_TRUE(Near(PixelAt(picture, 300, 300), {0, 0, 255, 255}));  // later sibling over both
    // Here the parent is alone: right of the child, which ends at x = 300, and below the sibling,
    // which starts at y = 250.
    EXPECT_TRUE(Near(PixelAt(picture, 450, 200), {255, 0, 0, 255}));
    overlay.SetActive(true);
    picture = Draw();
    EXPECT_TRUE(Near(PixelAt(picture, 300, 300), {255, 255, 255, 255}));
}

TEST_F(RenderTest, TintAlphaAndMaskApplyToWhatIsBelowThem) {
    OpenScreen("Tinte", [](Node& root) {
        Node& canvas = ui::AddCanvas(root);
        Node& faded = ui::Element(canvas, "Fundido", {0, 0}, {0, 0}, {300, 300});
        // The group's alpha reaches the child below it: white at 0.5 over black is 127.5, checked
        // as 128 within 4 instead of the usual 24.
        faded.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
        Node& inner = ui::Element(faded, "Dentro", {0, 0}, {0, 0}, {300, 300});
        inner.AddComponent<engine::Image>(nullptr, Color{1, 1, 1, 1});
        Node& masked = ui::Element(canvas, "Mascara", {0, 0}, {500, 0}, {200, 200});
        masked.AddComponent<engine::RectMask>();
        // Spans x from 400 to 900 on the screen, while the mask shows 500 to 700. The pixels
        // probed at 450 and 750 are therefore inside the image but outside the mask.
        Node& wide = ui::Element(masked, "Ancho", {0, 0}, {-100, 0}, {500, 200});
        wide.AddComponent<engine::Image>(nullptr, Color{1, 1, 1, 1}).SetStateTint({1, 0, 0, 1});
    });
    SDL_Surface* picture = Draw();
    EXPECT_TRUE(Near(PixelAt(picture, 150, 150), {128, 128, 128, 255}, 4));
    EXPECT_TRUE(Near(PixelAt(picture, 600, 100), kRed));
    EXPECT_TRUE(Near(PixelAt(picture, 450, 100), kBlack));  // clipped on the left
    EXPECT_TRUE(Near(PixelAt(picture, 750, 100), kBlack));  // and on the right
}

TEST_F(RenderTest, AnUnchangedFrameIsNotDrawnButAChangedFillAmountIs) {
    engine::Image* fill = nullptr;
    OpenScreen("Barra", [&](Node& root) {
        Node& canvas = ui::AddCanvas(root);
        Node& bar = ui::Element(canvas, "Barra", {0, 0}, {0, 0}, {1000, 100});
        fill = &bar.AddComponent<engine::Image>(nullptr, Color{1, 1, 1, 1});
        fill->SetType(engine::ImageType::Filled);
        fill->SetFillAmount(0.25f);
    });
    headless().SetDrawEachFrame(true);
    // Lets the frames that opening the screen causes go by, so that the counters read next are a
    // steady base for the comparisons.
    RunFrames(2);
    const auto drawn = headless().framesDrawn();
    const auto handed = engine->framesRendered();
    RunFrames(10);
    EXPECT_EQ(headless().framesDrawn(), drawn);
    EXPECT_EQ(engine->framesRendered(), handed);

    fill->SetFillAmount(0.25f);  // the same value changes nothing
    RunFrames(1);
    EXPECT_EQ(headless().framesDrawn(), drawn);

    fill->SetFillAmount(0.75f);
    RunFrames(1);
    EXPECT_EQ(headless().framesDrawn(), drawn + 1);
    RunFrames(3);
    EXPECT_EQ(headless().framesDrawn(), drawn + 1);
    SDL_Surface* picture = Draw();
    // 0.75 of 1000 fills up to x = 750, so x = 700 is white; at the old 0.25 the fill ended at
    // 250.
    EXPECT_TRUE(Near(PixelAt(picture, 700, 50), {255, 255, 255, 255}));
}

TEST_F(RenderTest, InputCameraMovesAndWindowRequestsAlsoCauseARedraw) {
    OpenScreen("Quieto", [](Node& root) { root.CreateChild("Nada"); });
    headless().SetDrawEachFrame(true);
    RunFrames(2);
    const auto drawn = headless().framesDrawn();
    // Each cause must add exactly one frame, so the counts run on from drawn: the touch makes it +
    // 1, the camera + 2 and the request + 3.
    engine->input().PushTouchDown(0, {10, 10});
    RunFrames(1);
    EXPECT_EQ(headless().framesDrawn(), drawn + 1);
    RunFrames(2);  // a finger held still changes nothing
    EXPECT_EQ(headless().framesDrawn(), drawn + 1);
    engine->camera().position = {1, 0};
    RunFrames(1);
    EXPECT_EQ(headless().framesDrawn(), drawn + 2);
    engine->RequestRedraw();  // what the window does when it is exposed or resized
    RunFrames(1);
    EXPECT_EQ(headless().framesDrawn(), drawn + 3);
}

// Redrawing only what changed leaves the very pixels a whole new frame would have, with
// stretched, turned, masked and text pieces crossing the redrawn rectangle.
class ChangesTest : public testing_support::RenderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChangesTest, DrawingOnlyTheChangesGivesTheWholeFramePixelForPixel) {
    engine::Label* clock = nullptr;
    Node* card = nullptr;
    engine::SpriteRenderer* face = nullptr;
    Node* other = nullptr;
    OpenScreen("Parcial", [&](Node& root) {
        // 20 units over 1920 pixels is 96 pixels a unit, so the background's 11.25 x 20 units come
        // to 1080 x 1920, its own size.
        engine->camera().orthographicSize = 10;
        // The background at the screen's own size, as it is loaded for the window; a
        // gradient, so that any shift of its pixels would show.
        SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 1920; ++y)
            for (int x = 0; x < 1080; ++x)
                static_cast<Uint32*>(art->pixels)[y * art->pitch / 4 + x] =
                    SDL_MapRGBA(art->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 3), static_cast<Uint8>(x ^ y), 255);
        root.CreateChild("Fondo").AddComponent<engine::SpriteRenderer>(std::make_shared<engine::Texture>("fondo", art),
                                                                       Vec2{11.25f, 20});
        const auto rounded = engine::RoundedRectTexture(256, 40);
        for (int i = 0; i < 6; ++i) {
            Node& c = root.CreateChild("Carta" + std::to_string(i));
            // Cards are 2.05 units apart and 1.83 wide, 196.8 and 175.68 pixels, so edges fall
            // between pixels. A partial redraw that rounds differently from a whole one would show
            // there.
            c.SetLocalPosition({-3.1f + 2.05f * static_cast<float>(i % 3), 4.3f - 2.2f * static_cast<float>(i / 3), 0});
            if (i == 4) c.SetLocalRotation(17);
            auto& sprite = c.AddComponent<engine::SpriteRenderer>(rounded, Vec2{1.83f, 1.83f});
            if (i == 1) {
                card = &c;
                face = &sprite;
            }
            if (i == 5) other = &c;
        }
        Node& canvas = ui::AddCanvas(root);
        Node& header = ui::Element(canvas, "Encabezado", {0.5f, 1}, {0, -160}, {900, 200});
        header.AddComponent<engine::Image>(Quarters(), Color{1, 1, 1, 0.8f});
        header.AddComponent<engine::RectMask>();
        Node& label = ui::Element(header, "Reloj", {0.5f, 0.5f}, {13, 3}, {500, 120});
        clock = &label.AddComponent<engine::Label>("00:05", 70);
    });
    // Each step is drawn twice by one renderer: its changes over the last picture, then
    // the whole frame again, which must not alter a pixel.
    KeptPicture kept(GetParam());
    // Same size and format as the kept surface, as the memcpy below copies whole rows with their
    // padding and needs equal pitches.
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, kept.surface->format->format);
    // Pictures get copies at the size they are drawn over a frame or two, and a copy may
    // stand in for another size meanwhile; before comparing, each step draws its changes
    // until there are none left, as the game would over the next frames.
    const auto settle = [&] {
        // An empty rectangle means that the picture already matches the scene. The limit of five
        // turns endless redrawing into a failure instead of a hang.
        for (int i = 0; i < 5; ++i) {
            const SDL_Rect q = kept.renderer->DrawChanges(*engine);
            if (q.w <= 0 || q.h <= 0) return;
        }
        ADD_FAILURE() << "the picture never settles";
    };
    // A new renderer has no earlier picture to build on, so its first changes are the whole
    // screen.
    const SDL_Rect first = kept.renderer->DrawChanges(*engine);
    EXPECT_EQ(first.w * first.h, 1080 * 1920);
    settle();
    enum class Drawn { Nothing, Part, All };
    // Steps add up, each starting from the scene the last one left. Hiding a card and changing the
    // background colour are expected to redraw the whole screen, even though the card covers a
    // small part of it.
    const std::vector<std::tuple<const char*, std::function<void()>, Drawn>> steps = {
        {"the clock's next second", [&] { clock->SetText("00:06"); }, Drawn::Part},
        {"nothing", [] {}, Drawn::Nothing},
        {"a card moved", [&] { card->SetLocalPosition(card->localPosition() + engine::Vec3{0.37f, -0.21f, 0}); }, Drawn::Part},
        {"a card turned", [&] { card->Rotate(9); }, Drawn::Part},
        {"a new face", [&] { face->SetTexture(Quarters()); }, Drawn::Part},
        {"the clock again", [&] { clock->SetText("00:07"); }, Drawn::Part},
        {"a card hidden", [&] { other->SetActive(false); }, Drawn::All},
        {"the background colour", [&] { engine->camera().backgroundColor = {0.2f, 0.3f, 0.4f, 1}; }, Drawn::All},
    };
    for (const auto& [step, change, expected] : steps) {
        change();
        RunFrames(1);
        const SDL_Rect r = kept.renderer->DrawChanges(*engine);
        const long area = static_cast<long>(r.w) * r.h;
        switch (expected) {
            case Drawn::Nothing: EXPECT_EQ(area, 0) << step; break;
            // A quarter of the screen is 518400 pixels. One rectangle covers the changes, so when
            // a card moves, its old and new places both have to fit in it.
            case Drawn::Part: EXPECT_TRUE(area > 0 && area < 1080L * 1920 / 4) << step << ": " << r.w << "x" << r.h; break;
            case Drawn::All: EXPECT_EQ(area, 1080L * 1920) << step; break;
        }
        settle();
        // The copy must be taken before DrawScene, which paints over the same surface.
        std::memcpy(copy->pixels, kept.surface->pixels, static_cast<std::size_t>(copy->pitch) * copy->h);
        kept.renderer->DrawScene(*engine);
        EXPECT_EQ(DifferentPixels(copy, kept.surface), 0) << step;
        if (GetParam()) {
            EXPECT_GT(kept.renderer->directDrawn(), 0u) << step;
        }
    }
    SDL_FreeSurface(copy);
}
// A label changing over a rounded box stretched in nine pieces: the flat middle is cut where
// the label is, a soft edge (one colour along its length) across its depth only, a cut corner
// whole (and the edges and corners it cuts in turn), and the picture stays that of a whole frame.
TEST_P(ChangesTest, ALabelOverASlicedBoxRedrawsOnlyThePiecesItCutsThatAreNotFlat) {
    // The box is 600 x 300 in the middle of 1080 x 1920: x from 540 - 300, y from 960 - 150.
    const SDL_Rect box{240, 810, 600, 300};  // on the screen, SDL coordinates
    // Offsets have y up, and the label is 200 x 60. At (0, 135) it reaches from 105 to 165 above
    // the box's centre, so its top 15 stick out past the edge at 150. A limit of 260 x 100 is
    // 26000 of the box's 180000 pixels, so redrawing the whole box fails.
    const struct {
        const char* where;
        Vec2 at;        // the label's centre from the box's
        long mostArea;  // redrawn at most
    } cases[] = {
        {"its flat middle", {0, 0}, 260L * 100},
        {"its corner", {-250, 100}, 260L * 100},
        {"its top edge", {0, 135}, 260L * 100},
        {"its left edge", {-250, 0}, 260L * 100},
        // Off whole pixels and into a corner: a cut SDL would stretch from texels past the
        // edge's own is widened until it is not.
        {"its top edge, off the pixel grid", {37.3f, 141.6f}, 260L * 100},
        {"its top edge and a corner", {-170.5f, 133.25f}, 260L * 100},
        {"its bottom edge, off the pixel grid", {60.7f, -165.4f}, 260L * 110},
        {"its right edge", {297.6f, -20.2f}, 260L * 100},
    };
    for (const auto& c : cases) {
        engine::Label* text = nullptr;
        OpenScreen("Caja", [&](Node& root) {
            Node& canvas = ui::AddCanvas(root);
            Node& caja = ui::Element(canvas, "Caja", {0.5f, 0.5f}, {0, 0}, {600, 300});
            auto& image = caja.AddComponent<engine::Image>(engine::RoundedRectTexture(132, 44), Color{0.3f, 0.6f, 0.9f, 1});
            image.SetType(engine::ImageType::Sliced);
            image.SetBorder({44, 44, 44, 44}, 1.5f);  // corners stretched too
            Node& label = ui::Element(caja, "Texto", {0.5f, 0.5f}, c.at, {200, 60});
            text = &label.AddComponent<engine::Label>("00:05", 40);
        });
        engine->camera().backgroundColor = {0.1f, 0.1f, 0.1f, 1};
        KeptPicture kept(GetParam());
        // The condition does the drawing, so the body is empty. It goes on until nothing is left
        // to change, at most five times, so that the label's change is then measured alone.
        for (int i = 0; i < 5 && kept.renderer->DrawChanges(*engine).w > 0; ++i) {
        }
        text->SetText("00:06");
        RunFrames(1);
        const SDL_Rect r = kept.renderer->DrawChanges(*engine);
        const long area = static_cast<long>(r.w) * r.h;
        EXPECT_TRUE(area > 0 && area <= c.mostArea) << c.where << ": " << r.w << "x" << r.h;
        SDL_Rect inside{};
        // SDL_IntersectRect is false when there is no overlap: the redraw has to touch the box and
        // not lie beside it.
        EXPECT_TRUE(SDL_IntersectRect(&r, &box, &inside)) << c.where;
        SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, kept.surface->format->format);
        std::memcpy(copy->pixels, kept.surface->pixels, static_cast<std::size_t>(copy->pitch) * copy->h);
        kept.renderer->DrawScene(*engine);
        EXPECT_EQ(DifferentPixels(copy, kept.surface), 0) << c.where;
        SDL_FreeSurface(copy);
    }
}

// Runs each ChangesTest twice, with false and with true, the value handed to KeptPicture; the
// lambda names the two runs.
INSTANTIATE_TEST_SUITE_P(SdlOrDirect, ChangesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Direct" : "AllBySdl"; });

TEST_F(RenderTest, ScreenshotCommandWritesThePictureAsAPng) {
    OpenScreen("Foto", [](Node& root) {
        Node& canvas = ui::AddCanvas(root);
        ui::Element(canvas, "Cuadro", {0, 0}, {0, 0}, {540, 960}).AddComponent<engine::Image>(nullptr, Color{0, 1, 0, 1});
    });
    const auto file = dir / "shots" / "frame.png";
    std::ostringstream err;
    engine::ScriptRunner runner(*engine, err);
    // RunText gives 0 on success; otherwise what the runner wrote to err is shown.
    ASSERT_EQ(runner.RunText("frames 1\nscreenshot " + file.string() + "\n"), 0) << err.str();
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    // The green box fills the lower left quarter, 540 x 960, so these two points also show that
    // the file is not upside down.
    EXPECT_TRUE(Near(PixelAt(png, 100, 100), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(png, 1000, 1800), kBlack));
    SDL_FreeSurface(png);
}

}  // namespace
