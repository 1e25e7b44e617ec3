/*
 * Checks engine::DecodePngResized against the longer way round: load the PNG whole with SDL_image,
 * convert it, then shrink it with engine::ResizeSurface. WritePng makes the valid inputs in a
 * temporary directory, so no stored images are needed. The second test gives the decoder files it
 * must refuse and checks that the error names the file.
 */
#include "engine/render/png_file.h"
#include "engine/render/resample.h"
#include "tests/support/temp_dir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A 40 x 24 PNG of colour `type` (RGBA, RGB or grey), a diagonal gradient with a see-through
// corner where there is alpha.
void WritePng(const std::filesystem::path& file, int type, bool interlaced) {
    constexpr int kW = 40, kH = 24;
    std::FILE* f = std::fopen(file.c_str(), "wb");
    // A failed ASSERT leaves this helper but not the test that called it, and it needs a function
    // returning void.
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, kW, kH, 8, type, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const int channels = type == PNG_COLOR_TYPE_RGBA ? 4 : type == PNG_COLOR_TYPE_RGB ? 3 : 1;
    std::vector<png_byte> pixels(static_cast<std::size_t>(kW * kH * channels));
    std::vector<png_bytep> rows;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            png_byte* p = &pixels[static_cast<std::size_t>((y * kW + x) * channels)];
            // Each value fits a byte without wrapping: x * 6 ends at 234 and y * 10 at 230. Grey
            // takes the first value alone and RGB the first three; the fourth clears the corner
            // where x + y is below 12.
            const int values[4] = {x * 6, y * 10, 255 - x * 6, x + y < 12 ? 0 : 255};
            for (int c = 0; c < channels; ++c) p[c] = static_cast<png_byte>(values[c]);
        }
        // libpng is given these pointers, not the pixels, so pixels must not be resized after this
        // and both vectors must outlive the write.
        rows.push_back(&pixels[static_cast<std::size_t>(y * kW * channels)]);
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

TEST(DecodePngResized, GivesWhatDecodingWholeThenShrinkingGives) {
    testing_support::TempDir dir;
    for (const int type : {PNG_COLOR_TYPE_RGBA, PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_GRAY}) {
        SCOPED_TRACE(type);
        const auto file = dir.path() / "imagen.png";
        WritePng(file, type, false);
        std::string error;
        // Going from 40 x 24 to 15 x 9 shrinks by 2.67 both ways, so some source pixels are shared
        // between target pixels.
        SDL_Surface* small = engine::DecodePngResized(file, 15, 9, SDL_PIXELFORMAT_ARGB8888, &error);
        ASSERT_NE(small, nullptr) << error;
        EXPECT_EQ(small->format->format, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* whole = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(whole, nullptr);
        SDL_Surface* expected = engine::ResizeSurface(whole, 15, 9, SDL_PIXELFORMAT_ARGB8888);
        int worst = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 15; ++x) {
                const auto at = [&](SDL_Surface* s) { return static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]; };
                // Takes each 8-bit channel of the packed pixel in turn, alpha included; the
                // largest gap found may be one level.
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(static_cast<int>((at(small) >> shift) & 0xff) -
                                                     static_cast<int>((at(expected) >> shift) & 0xff)));
            }
        EXPECT_LE(worst, 1);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(whole);
        SDL_FreeSurface(small);
    }
}

TEST(DecodePngResized, RefusesWhatItCannotReadRowByRow) {
    testing_support::TempDir dir;
    WritePng(dir.path() / "entrelazada.png", PNG_COLOR_TYPE_RGBA, true);
    // A correct PNG signature with rubbish after it, so checking the signature alone would not be
    // enough to refuse it.
    std::FILE* broken = std::fopen((dir.path() / "rota.png").c_str(), "wb");
    std::fputs("\x89PNG\r\n\x1a\n not really", broken);
    std::fclose(broken);
    for (const char* name : {"entrelazada.png", "rota.png", "no_existe.png"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(engine::DecodePngResized(dir.path() / name, 10, 6, SDL_PIXELFORMAT_ARGB8888, &error), nullptr);
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

}  // namespace
