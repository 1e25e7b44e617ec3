#include "tests/support/temp_dir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <sys/wait.h>

namespace {

using testing_support::TempDir;

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Runs the game in a window on a fresh virtual display with `script`; returns its exit code.
int RunInWindow(const TempDir& dir, const std::string& script) {
    testing_support::WriteFile(dir / "script.txt", script);
    // The X and GL libraries keep memory to the end on purpose; the leak check would only see those.
    const std::string command = "xvfb-run -a -s '-screen 0 720x1280x24' env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
                                "ASAN_OPTIONS=detect_leaks=0 '" GEMELAS_EXECUTABLE "' --data-dir '" +
                                (dir / "data").string() + "' --screen EngineTest --script '" + (dir / "script.txt").string() +
                                "' >'" + (dir / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(XvfbWindow, TheTestScreenInARealWindowShowsTextASpriteAndButtonsAndTakesClicks) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (apt-get install xvfb xauth)";
    TempDir dir;
    const auto shot = dir / "window.png";
    const int code = RunInWindow(dir, "frames 10\n"
                                      "screenshot " + shot.string() + "\n"
                                      "tap MainCanvas/SafeArea/Botones/BotonContar\n"
                                      "frames 3\n"
                                      "expect-text MainCanvas/SafeArea/Botones/Contador \"Toques: 1\"\n");
    ASSERT_EQ(code, 0) << testing_support::ReadFile(dir / "out.txt");

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    EXPECT_GT(png->w, 100);
    EXPECT_NEAR(static_cast<double>(png->h) / png->w, 16.0 / 9.0, 0.05);  // a portrait window
    // Not blank: many colours, and the most common one covers well under the whole picture.
    std::map<Uint32, long> counts;
    const auto* pixels = static_cast<const Uint32*>(png->pixels);
    const long total = static_cast<long>(png->w) * png->h;
    for (int y = 0; y < png->h; ++y)
        for (int x = 0; x < png->w; ++x) ++counts[pixels[y * (png->pitch / 4) + x] & 0xf0f0f0f0u];
    long most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    EXPECT_GT(counts.size(), 200u);
    EXPECT_LT(most, total / 2);
    SDL_FreeSurface(png);
}

}  // namespace
