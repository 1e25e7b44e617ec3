#pragma once
#include "engine/core/engine.h"
#include "engine/render/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace testing_support {

// A target that keeps its pixels between frames, as the window's surface does: one with an
// alpha channel, all drawn by SDL, or one like a window's, where pictures at their own size
// are drawn from their runs.
struct KeptPicture {
    explicit KeptPicture(bool direct, int width = 1080, int height = 1920)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, direct ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888)),
          sdl(SDL_CreateSoftwareRenderer(surface)),
          renderer(std::make_unique<engine::Renderer>(sdl, direct ? surface : nullptr)) {}
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<engine::Renderer> renderer;
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;
    ~KeptPicture() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

inline int DifferentPixels(const SDL_Surface* a, const SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint32*>(a->pixels) + y * a->pitch / 4;
        const auto* rb = static_cast<const Uint32*>(b->pixels) + y * b->pitch / 4;
        for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x];
    }
    return n;
}

/// What `DrawChangesChecked` saw: frames redrawn in part, and of those the ones (and pixels)
/// that differed from the whole frame.
struct CheckedFrames {
    std::uint64_t partial = 0, differed = 0;
    long pixels = 0;
};

/// Runs `frames` frames of `engine`, each drawn into `kept` only where it changed, as the
/// window draws, and checked against the whole frame drawn over it.
inline CheckedFrames DrawChangesChecked(engine::Engine& engine, KeptPicture& kept, int frames) {
    kept.renderer->SetCheckChanges(true);
    const engine::Renderer::ChangesCheck before = kept.renderer->changesCheck();
    for (int i = 0; i < frames; ++i) {
        engine.Frame();
        kept.renderer->DrawChanges(engine);
    }
    const engine::Renderer::ChangesCheck& after = kept.renderer->changesCheck();
    return {after.checked - before.checked, after.differed - before.differed, after.pixels - before.pixels};
}

/// The same, expecting no partial frame to differ (`what` names the frames); returns how many
/// were redrawn in part, the others whole or not at all.
inline std::uint64_t ExpectChangesDrawnAsWhole(engine::Engine& engine, KeptPicture& kept, const std::string& what, int frames) {
    const CheckedFrames seen = DrawChangesChecked(engine, kept, frames);
    EXPECT_EQ(seen.differed, 0u) << what << ": " << seen.pixels << " pixels differ";
    return seen.partial;
}

}  // namespace testing_support
