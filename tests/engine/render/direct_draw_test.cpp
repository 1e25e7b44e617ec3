// Upright pictures at their own size are drawn straight into the software target from their
// runs; the picture must be the one SDL's own blits give, pixel for pixel.
#include "engine/render/renderer.h"
#include "engine/render/span_image.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "tests/engine/render/render_fixture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

// A colourful square, opaque in the middle, see-through at the border and every alpha between.
engine::TexturePtr Picture(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    const float c = (static_cast<float>(size) - 1) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // d is the larger of the two axis distances from the centre, scaled so that the centre
            // is 0 and the border 1; points of equal d form a square. With size 120, c is 59.5, so
            // x = 0 gives d = 1.
            const float d = std::max(std::abs(static_cast<float>(x) - c), std::abs(static_cast<float>(y) - c)) / c;
            // Alpha is 255 up to about d = 0.5, falls in a straight line and is 0 from d = 0.9: d
            // = 0.7 gives 0.2 / 0.4 * 255, cut to 127. The clamp is needed because d near 0 would
            // give 573.
            const int a = std::clamp(static_cast<int>((0.9f - d) / 0.4f * 255), 0, 255);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(
                s->format, static_cast<Uint8>(x * 255 / size), static_cast<Uint8>(y * 255 / size), static_cast<Uint8>((x ^ y) * 5),
                static_cast<Uint8>(a));
        }
    return std::make_shared<engine::Texture>("dibujo", s);
}

// A gradient to blend over, so that every target value is met.
engine::TexturePtr Backdrop() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 1920; ++y)
        for (int x = 0; x < 1080; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(x), static_cast<Uint8>(y / 3), static_cast<Uint8>(x + y), 255);
    return std::make_shared<engine::Texture>("fondo", s);
}

class DirectDrawTest : public testing_support::RenderTest {
protected:
    engine::Renderer& renderer() { return *headless().renderer(); }
    // Draws, directly or all by SDL, until the copies are made at the sizes drawn.
    SDL_Surface* Settled(bool direct) {
        // Draws once before the switch and four times after it, so that copies prepared in one
        // frame are there for the next. Callers do not free the surface returned, and copy it
        // before calling again if they still need that picture.
        Draw();
        renderer().SetDirectDraw(direct);
        SDL_Surface* picture = nullptr;
        for (int i = 0; i < 4; ++i) picture = Draw();
        return picture;
    }
};

// Counts pixels whose low 24 bits differ; the top byte is left out, so alpha or padding there
// makes no difference. Each row is found by its own surface's pitch, but width and height come
// from a, so b must be at least as large and have the same channel order.
int DifferentPixels(const SDL_Surface* a, const SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
        const auto* rb = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
        for (int x = 0; x < a->w; ++x) n += (ra[x] & 0xffffff) != (rb[x] & 0xffffff);
    }
    return n;
}

// Draws each scene once all by SDL and once with direct drawing on, and wants no pixel to differ.
// The number of direct pieces is checked as well, since otherwise a renderer that left all of them
// to SDL would pass.
TEST_F(DirectDrawTest, GivesThePixelsOfSdlsBlits) {
    struct Case {
        const char* name;
        std::function<void(Node& root, Node& canvas)> build;
        std::size_t direct;  // pieces drawn from runs, with the backdrop
    };
    const auto sprite = [](Node& root, engine::TexturePtr t, Vec2 at, Vec2 size, Color color = {1, 1, 1, 1}) {
        Node& n = root.CreateChild("Carta");
        n.SetLocalPosition({at.x, at.y, 0});
        n.AddComponent<engine::SpriteRenderer>(std::move(t), size).SetColor(color);
    };
    const std::vector<Case> cases = {
        {"opaque", [&](Node& r, Node&) { sprite(r, engine::Texture::Solid("rojo", 64, 0xd02040ff), {10, 20}, {40, 40}); }, 2},
        {"edge alpha", [&](Node& r, Node&) { sprite(r, Picture(120), {-33, 71}, {87, 87}); }, 2},
        {"alpha modulation", [&](Node& r, Node&) { sprite(r, Picture(120), {5, -7}, {100, 100}, {1, 1, 1, 0.45f}); }, 2},
        {"colour modulation", [&](Node& r, Node&) { sprite(r, Picture(120), {0, 0}, {111, 111}, {0.8f, 0.3f, 0.55f, 1}); }, 2},
        {"colour and alpha on an opaque picture",
         [&](Node& r, Node&) {
             sprite(r, engine::Texture::Solid("verde", 32, 0x40e080ff), {-200, 0}, {32, 32}, {0.5f, 1, 0.25f, 1});
             sprite(r, engine::Texture::Solid("azul", 32, 0x4080e0ff), {200, 0}, {32, 32}, {1, 1, 1, 0.3f});
         },
         3},
        {"clipped by a mask",
         [&](Node&, Node& canvas) {
             // The mask is 130 x 90 at (400, 300), and the child starts 37 left of it and 21
             // below. Of the child's 120 x 120 the mask keeps x from 37 to 120 and y from 21 to
             // 111, so it cuts three sides.
             Node& mask = ui::Element(canvas, "Mascara", {0, 0}, {400, 300}, {130, 90});
             mask.AddComponent<engine::RectMask>();
             ui::Element(mask, "Dentro", {0, 0}, {-37, -21}, {120, 120}).AddComponent<engine::Image>(Picture(120), Color{1, 1, 1, 1});
         },
         2},
        {"partly off the picture",
         [&](Node& r, Node&) {
             const auto p = Picture(150);
             // Sprites are placed by their centre, so this one sits on the top left corner of the
             // 1080 x 1920 view and a 75 x 75 quarter of it shows. The next one, by the opposite
             // corner, shows 85 x 80.
             sprite(r, p, {-540, 960}, {150, 150});
             sprite(r, p, {530, -955}, {150, 150});
         },
         3},
        {"text",
         [&](Node&, Node& canvas) {
             Node& n = ui::Element(canvas, "Texto", {0.5f, 0.5f}, {3, 7}, {700, 120});
             n.AddComponent<engine::Label>("¡Año 2026! · 0123", 64).SetColor({1, 0.85f, 0.2f, 0.9f});
             Node& o = ui::Element(canvas, "Borde", {0.5f, 0.5f}, {-11, -200}, {700, 120});
             o.AddComponent<engine::Label>("Puntos", 70).SetOutline(4, {0.1f, 0.1f, 0.4f, 1});
         },
         3},
    };
    const auto backdrop = Backdrop();
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
    for (const Case& c : cases) {
        OpenScreen(std::string("Caso") + c.name, [&](Node& root) {
            engine->camera().orthographicSize = 960;  // one unit, one pixel
            root.CreateChild("Fondo").AddComponent<engine::SpriteRenderer>(backdrop, Vec2{1080, 1920});
            c.build(root, ui::AddCanvas(root));
        });
        // The picture is copied because Settled(true) draws again before the two are compared.
        SDL_BlitSurface(Settled(false), nullptr, sdl, nullptr);
        EXPECT_EQ(renderer().directDrawn(), 0u) << c.name;
        SDL_Surface* direct = Settled(true);
        // directDrawn is the count for the last picture: Settled draws several, yet the number
        // wanted is that of a single scene.
        EXPECT_EQ(renderer().directDrawn(), c.direct) << c.name;
        EXPECT_EQ(DifferentPixels(sdl, direct), 0) << c.name;
    }
    SDL_FreeSurface(sdl);
}

// Pieces SDL must still stretch or turn are drawn by SDL, between the direct ones in order.
TEST_F(DirectDrawTest, TurnedAndStretchedPiecesStayWithSdlInTheirPlace) {
    OpenScreen("Mezcla", [&](Node& root) {
        engine->camera().orthographicSize = 960;
        const auto p = Picture(120);
        Node& turned = root.CreateChild("Girada");
        turned.SetLocalRotation(21);
        turned.AddComponent<engine::SpriteRenderer>(p, Vec2{100, 100});
        // The one piece drawn from runs: upright, and no larger than its 120 pixel picture. It
        // lies over the turned sprite and under the next two, so drawing the pieces out of order
        // would change pixels where they overlap.
        root.CreateChild("Encima").AddComponent<engine::SpriteRenderer>(p, Vec2{100, 100});
        Node& mirrored = root.CreateChild("Espejo");
        mirrored.SetLocalPosition({30, 10, 0});
        mirrored.SetLocalScale({-1, 1, 1});
        mirrored.AddComponent<engine::SpriteRenderer>(p, Vec2{100, 100});
        Node& wide = root.CreateChild("Ancha");  // larger than the picture: stretched
        wide.SetLocalPosition({-20, -30, 0});
        wide.AddComponent<engine::SpriteRenderer>(p, Vec2{300, 90});
    });
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
    SDL_BlitSurface(Settled(false), nullptr, sdl, nullptr);
    SDL_Surface* direct = Settled(true);
    EXPECT_EQ(renderer().directDrawn(), 1u);
    EXPECT_EQ(DifferentPixels(sdl, direct), 0);
    SDL_FreeSurface(sdl);
}

// A picture drawn a little larger than its file (as the board's background overlaps the
// screen) is copied at that size by SDL's own stretch and drawn from its runs: the pixels SDL
// gives stretching it each frame. Much larger, SDL stretches it.
TEST_F(DirectDrawTest, APictureDrawnALittleLargerIsCopiedStretchedAsSdlStretchesIt) {
    SDL_Surface* file = SDL_CreateRGBSurfaceWithFormat(0, 500, 400, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 500; ++x)
            static_cast<Uint32*>(file->pixels)[y * file->pitch / 4 + x] = SDL_MapRGBA(
                file->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 3 + x), static_cast<Uint8>((x * y) >> 4), 255);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0);
    const auto picture = std::make_shared<engine::Texture>("fondo_grande", file);
    // 506 x 404 is 1.2 % wider and 1 % taller than the 500 x 400 file and goes through a stretched
    // copy; 540 x 428, 8 % and 7 % larger, is left to SDL, so its count is 0.
    const struct {
        int w, h;
        std::size_t direct;
    } cases[] = {{506, 404, 1}, {540, 428, 0}};
    SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
    for (const auto& c : cases) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        OpenScreen("Fondo" + size, [&](Node& root) {
            engine->camera().orthographicSize = 960;
            engine->camera().backgroundColor = {0, 0, 0, 1};
            Node& n = root.CreateChild("Fondo");
            n.SetLocalPosition({-300, 0, 0});  // over the screen's left edge
            n.AddComponent<engine::SpriteRenderer>(picture, Vec2{static_cast<float>(c.w), static_cast<float>(c.h)});
        });
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want);
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, argb);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        // The sprite's centre is 300 left of the screen's middle, at x = 240, y = 960. For 506 x
        // 404 the corner is at (-13, 758), so the left 13 columns are cut off; for 540 x 428 it is
        // at (-30, 746).
        const SDL_Rect at{540 - 300 - c.w / 2, 960 - c.h / 2, c.w, c.h};
        SDL_RenderCopy(sdl, t, nullptr, &at);
        // SDL queues render calls, so want is sure to hold the picture only after the flush.
        SDL_RenderFlush(sdl);
        SDL_Surface* drawn = Settled(true);
        EXPECT_EQ(renderer().directDrawn(), c.direct) << size;
        EXPECT_EQ(DifferentPixels(want, drawn), 0) << size;
        // The texture goes before the renderer that made it, because destroying the renderer frees
        // its textures too.
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(sdl);
    }
    SDL_FreeSurface(want);
    SDL_FreeSurface(argb);
}

TEST(SpanImage, SortsPixelsIntoRunsAndDrawsOnlyInsideTheClip) {
    // One row: clear, opaque, half, opaque.
    const Uint32 row[6] = {0x00ffffffu, 0xff102030u, 0xff405060u, 0x80ffffffu, 0xff000000u, 0x00000000u};
    const engine::SpanImage runs(row, 6, 1, sizeof row);
    EXPECT_FALSE(runs.opaque());
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 1, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(engine::SpanImage::CanDrawOn(*target));
    auto* px = static_cast<Uint32*>(target->pixels);
    std::fill_n(px, 8, 0x00204060u);
    // Drawn at x = 1 with a clip ending before x = 5: the first four pixels of the row land on 1
    // to 4, and the opaque black one would land on 5, which must stay as it was.
    runs.Draw(*target, 1, 0, {0, 0, 5, 1}, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(px[1] & 0xffffff, 0x204060u) << "see-through: left as it was";
    EXPECT_EQ(px[2] & 0xffffff, 0x102030u);
    EXPECT_EQ(px[3] & 0xffffff, 0x405060u);
    // For red, 255 * 128 >> 8 is 127 and 32 * 127 >> 8 is 15, together 142, or 0x8e. Each part is
    // cut down on its own; cutting down the sum once would give 143.
    EXPECT_EQ(px[4] & 0xffffff, 0x8e9eaeu) << "half: (s·a >> 8) + (d·(255 − a) >> 8)";
    EXPECT_EQ(px[5] & 0xffffff, 0x204060u) << "outside the clip";
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 8, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_FALSE(engine::SpanImage::CanDrawOn(*argb)) << "a target with alpha is left to SDL";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(target);
}

}  // namespace
