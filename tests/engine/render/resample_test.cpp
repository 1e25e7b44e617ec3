/*
 * Resizes tiny hand-written pictures and compares the result pixel by pixel. Make turns a list of
 * r, g, b, a values into a surface and Read turns a surface back into such a list, so the expected
 * values do not depend on how a format orders its channels.
 */
#include "engine/render/resample.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using Pixel = std::array<int, 4>;  // r, g, b, a
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Pixels go row by row from the top, and the list must hold at least w * h of them. Formats must
// have 32 bits per pixel, since each is written as one Uint32.
SurfacePtr Make(int w, int h, const std::vector<Pixel>& pixels, Uint32 format = SDL_PIXELFORMAT_RGBA32) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface);
    for (int i = 0; i < w * h; ++i) {
        const Pixel& p = pixels[static_cast<std::size_t>(i)];
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (i / w) * s->pitch);
        row[i % w] = SDL_MapRGBA(s->format, static_cast<Uint8>(p[0]), static_cast<Uint8>(p[1]), static_cast<Uint8>(p[2]),
                                 static_cast<Uint8>(p[3]));
    }
    return s;
}

std::vector<Pixel> Read(SDL_Surface* s) {
    std::vector<Pixel> out;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            // For a format without alpha SDL reports 255 here, whatever the unused bits hold.
            SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x], s->format, &r, &g, &b, &a);
            out.push_back({r, g, b, a});
        }
    return out;
}

constexpr Pixel kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kClear{0, 0, 0, 0};

struct Case {
    const char* what;
    int w, h;
    std::vector<Pixel> in;
    int toW, toH;
    std::vector<Pixel> out;
};

TEST(ResizeSurface, ShrinksByAreaAndGrowsByInterpolation) {
    // In the second case each output pixel covers one and a half input pixels, a whole black one
    // and half the white: 255 * 0.5 / 1.5 = 85. In the third, colour is weighted by alpha, so red
    // stays 255 and only alpha is halved. In the fourth, the output centres fall at -0.25, 0.25,
    // 0.75 and 1.25 between the two inputs; the outer ones are held to the ends and the inner ones
    // give 64 and 191.
    const Case cases[] = {
        {"a 2 x 2 checker shrunk to one pixel is its mean", 2, 2, {kBlack, kWhite, kWhite, kBlack}, 1, 1, {{128, 128, 128, 255}}},
        {"a pixel covered in part counts for its share", 3, 1, {kBlack, kWhite, kBlack}, 2, 1, {{85, 85, 85, 255}, {85, 85, 85, 255}}},
        {"a transparent pixel does not darken its opaque neighbour", 2, 1, {kRed, kClear}, 1, 1, {{255, 0, 0, 128}}},
        {"growing interpolates between pixel centres and keeps the ends", 2, 1, {kBlack, kWhite}, 4, 1,
         {kBlack, {64, 64, 64, 255}, {191, 191, 191, 255}, kWhite}},
        {"the same size is the same picture", 2, 1, {kRed, {10, 20, 30, 40}}, 2, 1, {kRed, {10, 20, 30, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto in = Make(c.w, c.h, c.in);
        SurfacePtr out(engine::ResizeSurface(in.get(), c.toW, c.toH, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
        ASSERT_NE(out, nullptr);
        // The size is asserted first because the loop below uses the result's pixel count to index
        // the expected list.
        ASSERT_EQ(out->w, c.toW);
        ASSERT_EQ(out->h, c.toH);
        const auto got = Read(out.get());
        for (std::size_t i = 0; i < got.size(); ++i)
            for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], c.out[i][k], 1) << "pixel " << i << " channel " << k;
    }
}

TEST(ResizeSurface, ConvertsBetweenChannelOrdersAndTreatsNoAlphaAsOpaque) {
    auto rgba = Make(2, 2, {kRed, kRed, kRed, kRed});
    SurfacePtr argb(engine::ResizeSurface(rgba.get(), 1, 1, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(Read(argb.get())[0], kRed);
    // The zero alphas given here are lost, as the format has nowhere to store them. Were they
    // taken as transparent, the mean would not come out as an opaque (200 + 100) / 2 = 150.
    auto opaque = Make(2, 1, {{0, 0, 200, 0}, {0, 0, 100, 0}}, SDL_PIXELFORMAT_RGB888);  // no alpha channel
    SurfacePtr out(engine::ResizeSurface(opaque.get(), 1, 1, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Read(out.get())[0], (Pixel{0, 0, 150, 255}));
    // A target without area and a missing source both give null.
    EXPECT_EQ(engine::ResizeSurface(rgba.get(), 0, 4, SDL_PIXELFORMAT_RGBA32), nullptr);
    EXPECT_EQ(engine::ResizeSurface(nullptr, 4, 4, SDL_PIXELFORMAT_RGBA32), nullptr);
}

}  // namespace
