/*
 * Loads images by resource name from a small asset folder written afresh for each test, singly
 * through LoadTexture and as a folder through SpriteSet. The fixture writes good images beside a
 * text file and a broken PNG, then registers the folder as a resource root, after which the tests
 * look names up and read the log for those that fail.
 */
#include "engine/render/texture_cache.h"
#include "tests/support/engine_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {

class TextureCacheTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base comes first, since the directory and the engine used below are its members.
        EngineTest::SetUp();
        root = dir / "assets";
        // Width and height differ, so a mix-up of the two would show.
        for (const char* name : {"Prueba/Cartas/back_0.png", "Prueba/Banderas/flag_es.png", "Prueba/Banderas/flag_en.png"})
            SavePng(root / name, 16, 8);
        testing_support::WriteFile(root / "Prueba/Banderas/LEEME.txt", "not an image");
        // The name looks right but the content does not decode, so the failure comes after the
        // file has been found.
        testing_support::WriteFile(root / "Prueba/Cartas/roto.png", "not a png");
        engine->resources().AddRoot(root);
    }
    static void SavePng(const std::filesystem::path& file, int w, int h) {
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
    std::filesystem::path root;
};

TEST_F(TextureCacheTest, ImagesLoadByResourceNameAndAreSharedWhileInUse) {
    auto back = engine::LoadTexture("Prueba/Cartas/back_0");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 16);
    EXPECT_EQ(back->height(), 8);
    // The pointers can be equal only while `back` still holds the image; the extension makes no
    // difference to the name.
    EXPECT_EQ(engine::LoadTexture("Prueba/Cartas/back_0.png"), back);
    back.reset();  // nobody holds it now: it is decoded again
    EXPECT_NE(engine::LoadTexture("Prueba/Cartas/back_0"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrBrokenImagesAreLoggedByName) {
    // Must exist before the loads whose messages it is to catch.
    engine::LogCapture logs;
    EXPECT_EQ(engine::LoadTexture("Prueba/Cartas/no_existe"), nullptr);
    EXPECT_EQ(engine::LoadTexture("Prueba/Cartas/roto"), nullptr);
    EXPECT_TRUE(logs.Contains("Prueba/Cartas/no_existe"));
    EXPECT_TRUE(logs.Contains("roto.png"));
}

TEST_F(TextureCacheTest, ImagesOfAPackedSetAreFoundByTheirName) {
    const auto flags = engine::SpriteSet::Load("Prueba/Banderas");
    // Names come sorted and without extension, and the text file in the same folder is left out.
    EXPECT_EQ(flags.names(), (std::vector<std::string>{"flag_en", "flag_es"}));
    EXPECT_TRUE(flags.Has("flag_es"));
    auto es = flags.Get("flag_es");
    ASSERT_NE(es, nullptr);
    EXPECT_EQ(es->name(), "flag_es");
    engine::LogCapture logs;
    EXPECT_EQ(flags.Get("flag_xx"), nullptr);
    EXPECT_TRUE(logs.Contains("flag_xx"));
    // A folder that does not exist gives an empty set.
    EXPECT_TRUE(engine::SpriteSet::Load("Prueba/Ninguna").names().empty());
}

}  // namespace
