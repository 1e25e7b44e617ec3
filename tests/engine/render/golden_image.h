#pragma once
#include <gtest/gtest.h>

#include <string>

struct SDL_Surface;

namespace testing_support {

/// Compares a picture with tests/engine/golden/NAME.png: pixels whose channels differ by more
/// than `channelTolerance` count as different, and at most `maxDifferentFraction` of them may.
/// The picture is always written to ArtifactsDir()/golden/NAME.png for a person to look at.
/// A missing golden (or GEMELAS_UPDATE_GOLDENS=1) writes the golden from the picture; a
/// missing one also fails, so that a new golden is looked at before it is trusted.
::testing::AssertionResult MatchesGolden(SDL_Surface* picture, const std::string& name, int channelTolerance = 48,
                                         double maxDifferentFraction = 0.002);

/// The colour of one pixel (x from the left, y from the BOTTOM, as the engine counts).
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};
Rgba PixelAt(SDL_Surface* picture, int x, int yFromBottom);
/// Whether two colours are within `tolerance` on every channel but alpha.
bool Near(Rgba a, Rgba b, int tolerance = 24);

}  // namespace testing_support
