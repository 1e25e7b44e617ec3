// A renderer that has drawn a scene before draws it again from what it kept (the last frame's
// pieces, each label's text image); whatever changed in between, it must draw the very
// picture it draws when it keeps nothing.
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_build.h"
#include "tests/engine/render/render_fixture.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

// A software renderer drawing into a 1080 × 1920 picture of its own, as the window's does.
struct Picture {
    // Members are initialised in the order they are declared, not the order written here, so
    // surface must stay above sdl and sdl above renderer: each is built from the one before.
    Picture()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888)),
          sdl(SDL_CreateSoftwareRenderer(surface)),
          renderer(std::make_unique<engine::Renderer>(sdl, surface)) {}
    // Torn down in the reverse order of creation. The renderer is reset by hand because members
    // are destroyed only after this body has run, when the SDL renderer it was built on would
    // already be gone.
    ~Picture() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // The two raw pointers are owned here, so a copy would destroy the same surface and SDL
    // renderer twice.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<engine::Renderer> renderer;
};

// Pixels that differ, and where the first one is.
std::string Differences(const SDL_Surface* a, const SDL_Surface* b) {
    // n counts the differing pixels; fx and fy stay at -1 unless one is found.
    int n = 0, fx = -1, fy = -1;
    for (int y = 0; y < a->h; ++y) {
        // The pitch is in bytes while the pointer steps in pixels of four bytes, so a row 4320
        // bytes long advances it by 1080. Both surfaces must therefore have 32-bit pixels.
        const auto* ra = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
        const auto* rb = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
        // The loops run over a's size and read b at the same places, so b must be at least as
        // large. The count goes up at every difference, but its old value is zero only at the
        // first, which is the one whose place is kept.
        for (int x = 0; x < a->w; ++x)
            if (ra[x] != rb[x] && n++ == 0) {
                fx = x;
                fy = y;
            }
    }
    // An empty text means the pictures are equal, so a test that compares with "" prints the count
    // and the place when it fails.
    return n == 0 ? "" : std::to_string(n) + " pixels differ, the first at " + std::to_string(fx) + "," + std::to_string(fy);
}

// The scene belongs to the fixture's engine, while `kept` is one more renderer looking at it. It
// lives as long as the test, so what it holds after one step is still there when the next change
// comes.
class RepeatedFrameTest : public testing_support::RenderTest {
protected:
    // Draws the scene's changes on the kept picture until there are none (copies at new sizes
    // come over a frame or two), then the scene again from nothing kept: the renderer's
    // textures lost, as when the device loses them, and so every piece and text image made anew.
    std::string DrawnAsNew() {
        // An empty rectangle from DrawChanges means that nothing was left to draw. The limit of
        // five keeps a scene that never comes to rest from hanging the test.
        const auto settle = [&] {
            for (int i = 0; i < 5 && kept.renderer->DrawChanges(*engine).w > 0; ++i) {
            }
        };
        settle();
        // Both pictures are drawn on the same surface, so the first must be copied before the
        // textures are dropped and the second is drawn over it.
        SDL_Surface* before = SDL_DuplicateSurface(kept.surface);
        kept.renderer->InvalidateTextures();
        settle();
        const std::string differences = Differences(before, kept.surface);
        SDL_FreeSurface(before);
        return differences;
    }
    Picture kept;
};

// One scene goes through all the steps in order, and each step starts from what the earlier ones
// left. Moving or removing a step changes what the later ones test.
TEST_F(RepeatedFrameTest, EveryChangeSinceTheLastFrameIsDrawn) {
    Node* card = nullptr;
    Node* header = nullptr;
    Node* clockNode = nullptr;
    engine::SpriteRenderer* face = nullptr;
    engine::SpriteRenderer* back = nullptr;
    engine::Label* clock = nullptr;
    engine::Label* title = nullptr;
    engine::Image* box = nullptr;
    engine::CanvasGroup* group = nullptr;
    const auto rounded = engine::RoundedRectTexture(128, 30);
    const auto blue = engine::Texture::Solid("azul", 8, 0x3060c0ffu);
    OpenScreen("Repetido", [&](Node& root) {
        engine->camera().orthographicSize = 10;
        // The cards stand at x -3, -1, 1 and 3, and being 1.8 wide they leave gaps of 0.2. Even
        // ones are rounded and odd ones blue, so neighbours never begin with the same picture.
        for (int i = 0; i < 4; ++i) {
            Node& c = root.CreateChild("Carta" + std::to_string(i));
            c.SetLocalPosition({-3.0f + 2.0f * static_cast<float>(i), -4, 0});
            auto& sprite = c.AddComponent<engine::SpriteRenderer>(i % 2 ? blue : rounded, Vec2{1.8f, 1.8f});
            if (i == 1) {
                card = &c;
                face = &sprite;
            }
            if (i == 2) back = &sprite;
        }
        Node& canvas = ui::AddCanvas(root);
        group = &canvas.AddComponent<engine::CanvasGroup>();
        header = &ui::Element(canvas, "Encabezado", {0.5f, 1}, {0, -200}, {800, 260});
        box = &header->AddComponent<engine::Image>(engine::RoundedRectTexture(132, 44), Color{0.9f, 0.6f, 0.2f, 1});
        box->SetType(engine::ImageType::Sliced);
        box->SetBorder({44, 44, 44, 44}, 1);
        // The clock is a child of the header and so comes under this mask; the title hangs from
        // the canvas and does not.
        header->AddComponent<engine::RectMask>();
        clockNode = &ui::Element(*header, "Reloj", {0.5f, 0.5f}, {0, 0}, {400, 100});
        clock = &clockNode->AddComponent<engine::Label>("00:05", 60);
        title = &ui::Element(canvas, "Titulo", {0.5f, 0.5f}, {0, 300}, {700, 200}).AddComponent<engine::Label>(
            "Nivel doce del juego", 56);
        title->SetOutline(3, {0.1f, 0.1f, 0.4f, 1});
    });
    // Checked once before any change, so that a difference already present in the untouched scene
    // is not blamed on the first step. It also leaves the kept picture complete for that step.
    ASSERT_EQ(DrawnAsNew(), "");
    // The lambdas hold references to the pointers above, which OpenScreen's callback has filled in
    // by now; they run only in the loop below, while those locals still live.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"the clock's text", [&] { clock->SetText("00:06"); }},
        {"the clock's size", [&] { clock->SetFontSize(44); }},
        {"the clock bold", [&] { clock->SetBold(true); }},
        {"the clock's colour", [&] { clock->SetColor({1, 0.2f, 0.2f, 1}); }},
        {"the clock's box narrower", [&] { clockNode->GetComponent<engine::RectTransform>()->SetSize({120, 100}); }},
        {"the clock shrunk to fit", [&] { clock->SetShrinkToFit(true); }},
        {"the clock aligned left", [&] { clock->SetAlign(engine::TextAlign::Left); }},
        {"the clock unwrapped", [&] { clock->SetWrap(false); }},
        {"the unwrapped clock's box narrower", [&] { clockNode->GetComponent<engine::RectTransform>()->SetSize({70, 100}); }},
        {"the clock scaled", [&] { clockNode->SetLocalScale({1.5f, 1.5f, 1}); }},
        {"the outlined title's colour", [&] { title->SetColor({0.2f, 1, 0.4f, 1}); }},
        {"the title's outline", [&] { title->SetOutline(6, {0.5f, 0, 0, 1}); }},
        {"the title back to its first look", [&] {
             title->SetColor({1, 1, 1, 1});
             title->SetOutline(3, {0.1f, 0.1f, 0.4f, 1});
         }},
        {"a card's face", [&] { face->SetTexture(rounded); }},
        {"two faces swapped", [&] {
             face->SetTexture(blue);
             back->SetTexture(rounded);
         }},
        {"a card's colour", [&] { face->SetColor({1, 1, 1, 0.5f}); }},
        {"a card moved", [&] { card->SetLocalPosition(card->localPosition() + engine::Vec3{0.25f, 0.5f, 0}); }},
        {"a card hidden", [&] { card->SetActive(false); }},
        {"the card shown again", [&] { card->SetActive(true); }},
        {"the header's box and mask wider", [&] { header->GetComponent<engine::RectTransform>()->SetSize({900, 300}); }},
        {"the clock back to its first size", [&] {
             // Scale and width are put back before the next step narrows the header to 100, so
             // that a clock box 400 wide meets the smaller mask. The font size, boldness,
             // alignment and lack of wrapping stay as the earlier steps set them.
             clock->SetShrinkToFit(false);
             clockNode->SetLocalScale({1, 1, 1});
             clockNode->GetComponent<engine::RectTransform>()->SetSize({400, 100});
         }},
        {"the header's mask cutting the clock", [&] { header->GetComponent<engine::RectTransform>()->SetSize({100, 300}); }},
        {"the box's colour", [&] { box->SetColor({0.2f, 0.8f, 0.5f, 1}); }},
        {"the canvas faded", [&] { group->SetAlpha(0.6f); }},
        {"the background colour", [&] { engine->camera().backgroundColor = {0.3f, 0.1f, 0.2f, 1}; }},
    };
    for (const auto& [step, change] : steps) {
        change();
        // The engine runs a frame between the change and the drawing, so the kept renderer sees
        // the scene as it stands after an update.
        RunFrames(1);
        // A failed step is reported by its name and the loop goes on. DrawnAsNew ends with a
        // picture made from nothing, so a wrong piece left by one step is not carried into the
        // next.
        EXPECT_EQ(DrawnAsNew(), "") << step;
    }
}

// A label's image dropped by the text cache while the label was hidden (other texts took its
// place) is rendered again when it shows.
TEST_F(RepeatedFrameTest, ALabelWhoseImageWasDroppedRendersItAgain) {
    Node* clockNode = nullptr;
    OpenScreen("Textos", [&](Node& root) {
        Node& canvas = ui::AddCanvas(root);
        clockNode = &ui::Element(canvas, "Reloj", {0.5f, 0.5f}, {0, 600}, {400, 100});
        clockNode->AddComponent<engine::Label>("00:05", 60);
        // Each number is a different text, so with the clock there are 71 images to hold. The last
        // label begins at 40 + 14 * 69 = 1006, still within the 1080 pixels of the picture's
        // width.
        for (int i = 0; i < 70; ++i)
            ui::Element(canvas, "Texto" + std::to_string(i), {0, 0}, {40.0f + 14.0f * static_cast<float>(i), 300}, {60, 30})
                .AddComponent<engine::Label>(std::to_string(i), 12);
    });
    ASSERT_EQ(DrawnAsNew(), "");
    // Taken while the clock is still showing and the scene is at rest, as the measure for the drop
    // below.
    const std::size_t held = kept.renderer->text().size();
    clockNode->SetActive(false);
    RunFrames(1);
    // Drawn directly and not through DrawnAsNew, which would throw the images away itself; here
    // the cache has to drop them on its own.
    for (int frame = 0; frame < 100; ++frame) kept.renderer->DrawChanges(*engine);
    // If nothing had been dropped, the comparison at the end would pass without testing anything,
    // so the test stops here.
    ASSERT_LT(kept.renderer->text().size(), held) << "the cache kept every image";
    clockNode->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(DrawnAsNew(), "");
}

}  // namespace
