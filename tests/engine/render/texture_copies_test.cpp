// Pictures drawn smaller than themselves are drawn from copies made at the size they are drawn.
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "tests/engine/render/golden_image.h"
#include "tests/engine/render/render_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using testing_support::Near;
using testing_support::PixelAt;
using testing_support::Rgba;

// 64 x 64, black with a white line down every fourth column.
SDL_Surface* Lines() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 255));
    for (int x = 0; x < 64; x += 4) {
        SDL_Rect line{x, 0, 1, 64};
        SDL_FillRect(s, &line, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    }
    return s;
}

class TextureCopiesTest : public testing_support::RenderTest {
protected:
    // A screen with one sprite of `texture` at the centre; one node unit is one pixel.
    engine::SpriteRenderer& Show(engine::TexturePtr texture, Vec2 size) {
        engine::SpriteRenderer* sprite = nullptr;
        OpenScreen("Copias", [&](engine::Node& root) {
            engine->camera().orthographicSize = 960;
            sprite = &root.CreateChild("Carta").AddComponent<engine::SpriteRenderer>(std::move(texture), size);
        });
        return *sprite;
    }
    std::uint64_t CopiesMade() { return headless().renderer()->copiesMade(); }
};

TEST_F(TextureCopiesTest, ThinLinesShrunkToAQuarterStayAsAnEvenGrey) {
    // Stretching on the fly samples between two black columns; the copy averages all four.
    Show(std::make_shared<engine::Texture>("lineas", Lines()), {16, 16});
    SDL_Surface* picture = Draw();
    ASSERT_NE(picture, nullptr);
    for (int x = 534; x < 546; ++x) EXPECT_TRUE(Near(PixelAt(picture, x, 960), Rgba{64, 64, 64, 255}, 12)) << "x " << x;
    Draw();
    EXPECT_EQ(CopiesMade(), 1u) << "a picture at rest is drawn from the copy it has";
}

TEST_F(TextureCopiesTest, SizesPassedThroughUseTheNearestCopyAndASizeThatStaysGetsItsOwn) {
    const auto file = dir.path() / "lineas.png";
    SDL_Surface* lines = Lines();
    ASSERT_EQ(IMG_SavePNG(lines, file.c_str()), 0);
    SDL_FreeSurface(lines);
    auto texture = engine::Texture::Open(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->surface(), nullptr) << "a PNG is decoded when it is first drawn";
    auto& sprite = Show(texture, {16, 16});
    Draw();
    for (float w : {14.0f, 11.0f, 7.0f, 3.0f, 7.0f, 11.0f, 14.0f, 16.0f}) {  // a card turning
        sprite.SetSize({w, 16});
        Draw();
    }
    Draw();  // and once more at rest
    EXPECT_EQ(CopiesMade(), 1u);
    EXPECT_EQ(texture->surface(), nullptr) << "drawn at rest, the picture lets its pixels go";

    sprite.SetSize({8, 8});  // a new size that stays: made from the file again
    Draw();
    EXPECT_EQ(CopiesMade(), 1u);
    SDL_Surface* picture = Draw();
    EXPECT_EQ(CopiesMade(), 2u);
    EXPECT_TRUE(Near(PixelAt(picture, 540, 960), Rgba{64, 64, 64, 255}, 12));
    Draw();
    EXPECT_EQ(texture->surface(), nullptr);

    // A lost device: the copies are made anew from the file.
    headless().renderer()->InvalidateTextures();
    picture = Draw();
    EXPECT_EQ(CopiesMade(), 3u);
    EXPECT_TRUE(Near(PixelAt(picture, 540, 960), Rgba{64, 64, 64, 255}, 12));
}

TEST_F(TextureCopiesTest, PicturesMadeInCodeKeepTheirPixels) {
    auto solid = engine::Texture::Solid("rojo", 64, 0xff0000ff);
    Show(solid, {20, 20});
    Draw();
    Draw();
    EXPECT_NE(solid->surface(), nullptr) << "nothing could read them again";
    EXPECT_TRUE(Near(PixelAt(Draw(), 540, 960), Rgba{255, 0, 0, 255}));
}

// Opaque pictures are copied without blending, but only while they are drawn fully opaque.
TEST_F(TextureCopiesTest, AnOpaquePictureStillFadesAndTints) {
    auto& sprite = Show(engine::Texture::Solid("rojo", 64, 0xff0000ff), {20, 20});
    EXPECT_TRUE(Near(PixelAt(Draw(), 540, 960), Rgba{255, 0, 0, 255}));
    sprite.SetColor({1, 1, 1, 0.5f});
    EXPECT_TRUE(Near(PixelAt(Draw(), 540, 960), Rgba{128, 0, 0, 255}, 12));
    sprite.SetColor({0.5f, 1, 1, 1});
    EXPECT_TRUE(Near(PixelAt(Draw(), 540, 960), Rgba{128, 0, 0, 255}, 12));
}

// Every card of a board shows the same back: each asks for the back at the new size in the
// same frame, and all of them must get one answer (one size missed, not nine), so that once
// the board stops shrinking one copy is made at its size and the board comes to rest.
TEST_F(TextureCopiesTest, CardsOfOneSizeAskingInOneFrameGetOneCopyAndTheBoardComesToRest) {
    const auto back = engine::Texture::Solid("dorso", 64, 0x3050a0ff);
    std::vector<engine::SpriteRenderer*> cards;
    OpenScreen("Tablero", [&](engine::Node& root) {
        engine->camera().orthographicSize = 960;
        for (int i = 0; i < 9; ++i) {  // more cards than sizes an image follows at once
            engine::Node& card = root.CreateChild("Carta" + std::to_string(i));
            card.SetLocalPosition({-400.0f + 100.3f * static_cast<float>(i), 0, 0});
            cards.push_back(&card.AddComponent<engine::SpriteRenderer>(back, Vec2{40, 40}));
        }
    });
    Draw();
    headless().SetDrawEachFrame(true);
    RunFrames(4);
    const auto made = CopiesMade();
    for (float size : {38.0f, 36.0f, 34.0f, 32.0f, 30.4f}) {  // the board shrinks: every card at once
        for (auto* card : cards) card->SetSize({size, size});
        RunFrames(1);
    }
    RunFrames(4);
    EXPECT_EQ(CopiesMade(), made + 1);
    const auto drawn = headless().framesDrawn();
    RunFrames(5);
    EXPECT_EQ(headless().framesDrawn(), drawn) << "the board is at rest";
    EXPECT_EQ(headless().renderer()->directDrawn(), cards.size()) << "every card drawn from the copy at its size";
}

// A lost device: the textures the renderer made are freed, not only forgotten, before they are
// made anew.
TEST_F(TextureCopiesTest, ALostDeviceFreesTheTexturesItMadeAnew) {
    OpenScreen("ConTexto", [&](engine::Node& root) {
        engine->camera().orthographicSize = 960;
        root.CreateChild("Carta").AddComponent<engine::SpriteRenderer>(std::make_shared<engine::Texture>("lineas", Lines()),
                                                                       Vec2{16, 16});
        engine::Node& canvas = engine::ui::AddCanvas(root);
        engine::ui::Element(canvas, "Texto", {0.5f, 0.5f}, {0, 0}, {400, 80}).AddComponent<engine::Label>("Hola", 40);
    });
    Draw();
    std::vector<int> allocations;
    for (int round = 0; round < 4; ++round) {
        headless().renderer()->InvalidateTextures();
        Draw();
        Draw();
        allocations.push_back(SDL_GetNumAllocations());
    }
    EXPECT_EQ(allocations[3], allocations[1]);
    EXPECT_EQ(allocations[2], allocations[1]);
}

// A button that pulses grows and shrinks a pixel every two frames: each step gets a copy of
// its own (it stays sharp), but the file is decoded once per pulse, and the decoded pixels are
// let go when it rests again. A picture too large to hold reads its file for every copy.
TEST_F(TextureCopiesTest, APulsingPictureDecodesItsFileOncePerPulseAndLetsItGoAtRest) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<float> steps;  // sizes of one pulse
        int framesPerStep;
        int decodesPerPulse;
    };
    const std::vector<float> pulse{41, 42, 43, 44, 45, 44, 43, 42, 41, 40};
    const Case cases[] = {
        {"a pulse a pixel every two frames", 64, 64, pulse, 2, 1},
        {"a turn passes its sizes without copies", 64, 64, {36, 30, 20, 10, 20, 30, 36, 40}, 1, 0},
        {"too large to hold", 1024, 300, pulse, 2, static_cast<int>(pulse.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir.path() / (std::string("pulso") + std::to_string(c.width) + ".png");
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 255, 180, 0, 255));
        ASSERT_EQ(IMG_SavePNG(picture, file.c_str()), 0);
        SDL_FreeSurface(picture);
        int decodes = 0;
        auto texture = std::make_shared<engine::Texture>(
            "pulso", c.width, c.height,
            [&] {
                ++decodes;
                return IMG_Load(file.c_str());
            },
            [&](SDL_Surface& out) {
                ++decodes;
                return engine::DecodePngInto(file, out, nullptr);
            });
        auto& sprite = Show(texture, {40, 40});
        Draw();
        Draw();
        ASSERT_EQ(texture->surface(), nullptr);
        decodes = 0;
        for (int round = 1; round <= 2; ++round) {
            const auto copies = CopiesMade();
            for (float size : c.steps) {
                sprite.SetSize({size, size});
                for (int f = 0; f < c.framesPerStep; ++f) Draw();
            }
            Draw();  // at rest
            EXPECT_EQ(decodes, round * c.decodesPerPulse);
            EXPECT_EQ(CopiesMade() - copies, c.framesPerStep > 1 ? c.steps.size() : 0u) << "a copy per step";
            EXPECT_EQ(texture->surface(), nullptr) << "at rest, the pixels are let go";
        }
    }
}

}  // namespace
