/*
 * Reads single pixels and compares whole pictures with stored PNG files. Surfaces are first
 * converted to RGBA32, so that one reader serves pictures of different formats, and the converted
 * copies are freed here while the caller's surface is left alone. MatchesGolden saves the picture
 * before it looks for a golden, then either writes the golden or loads it and counts the pixels
 * that differ.
 */
#include "tests/engine/render/golden_image.h"

#include "tests/support/temp_dir.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace testing_support {
namespace {

// Goes from this source file's path up past render to engine, then into golden. It therefore
// depends on the path the compiler was given: a relative one is resolved from the working
// directory.
std::filesystem::path GoldenDir() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "golden"; }

SDL_Surface* AsRgba(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0); }

Rgba Read(SDL_Surface* rgba, int x, int yTop) {
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(yTop) * rgba->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

// Converts the whole picture on each call, so it suits a few probes. A point outside, or a failed
// conversion, gives all zeros with alpha 0. In a picture 1920 high, yFromBottom = 100 reads row
// 1819.
Rgba PixelAt(SDL_Surface* picture, int x, int yFromBottom) {
    SDL_Surface* rgba = AsRgba(picture);
    if (!rgba) return {};
    Rgba out;
    const int y = rgba->h - 1 - yFromBottom;
    if (x >= 0 && y >= 0 && x < rgba->w && y < rgba->h) out = Read(rgba, x, y);
    SDL_FreeSurface(rgba);
    return out;
}

bool Near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult MatchesGolden(SDL_Surface* picture, const std::string& name, int channelTolerance,
                                         double maxDifferentFraction) {
    if (!picture) return ::testing::AssertionFailure() << "no picture to compare with golden '" << name << "'";
    const auto actualPath = ArtifactsDir() / "golden" / (name + ".png");
    std::filesystem::create_directories(actualPath.parent_path());
    IMG_SavePNG(picture, actualPath.c_str());

    const auto goldenPath = GoldenDir() / (name + ".png");
    const char* update = std::getenv("GEMELAS_UPDATE_GOLDENS");
    const bool exists = std::filesystem::exists(goldenPath);
    if (!exists || (update && std::string(update) == "1")) {
        std::filesystem::create_directories(goldenPath.parent_path());
        IMG_SavePNG(picture, goldenPath.c_str());
        if (!exists)
            return ::testing::AssertionFailure() << "new golden written to " << goldenPath << "; look at it, then run again";
        return ::testing::AssertionSuccess();
    }
    SDL_Surface* golden = IMG_Load(goldenPath.c_str());
    if (!golden) return ::testing::AssertionFailure() << "cannot read golden " << goldenPath << ": " << IMG_GetError();
    SDL_Surface* a = AsRgba(picture);
    SDL_Surface* g = AsRgba(golden);
    SDL_FreeSurface(golden);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (!a || !g || a->w != g->w || a->h != g->h) {
        result = ::testing::AssertionFailure() << "picture and golden '" << name << "' differ in size";
    } else {
        long different = 0;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                const Rgba p = Read(a, x, y), q = Read(g, x, y);
                // Near leaves out alpha, so it is compared here.
                if (!Near(p, q, channelTolerance) || std::abs(p.a - q.a) > channelTolerance) ++different;
            }
        const double fraction = static_cast<double>(different) / (static_cast<double>(a->w) * a->h);
        // With the default 0.002, a picture of 1080 x 1920 passes with up to 4147 different pixels
        // of 2073600.
        if (fraction > maxDifferentFraction)
            result = ::testing::AssertionFailure() << different << " pixels (" << fraction * 100 << " %) differ from golden "
                                                   << goldenPath << "; the picture is " << actualPath;
    }
    if (a) SDL_FreeSurface(a);
    if (g) SDL_FreeSurface(g);
    return result;
}

}  // namespace testing_support
