/*
 * Draws the scene without a window, into a memory surface, and saves it as a PNG on request. The
 * display is created by the first draw, and every draw goes through DrawNow, which counts it. A
 * signature stored with the picture lets a screenshot reuse the surface while nothing visible has
 * changed.
 */
#include "engine/core/backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/redraw_tracker.h"
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

/// The headless backend's picture: a surface, SDL's software renderer drawing into it, and
/// what the surface shows.
class HeadlessDisplay {
public:
    HeadlessDisplay(int width, int height) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        if (!surface_) {
            Log::Error(std::string("headless display: cannot make a surface: ") + SDL_GetError());
            return;
        }
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) {
            Log::Error(std::string("headless display: no software renderer: ") + SDL_GetError());
            return;
        }
        // Made last, so ok() is true only when the surface and the SDL renderer exist too.
        renderer_ = std::make_unique<Renderer>(sdl_, surface_);
    }
    ~HeadlessDisplay() {
        // Torn down in reverse order of creation: the Renderer uses sdl_, which in turn draws into
        // surface_.
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    HeadlessDisplay(const HeadlessDisplay&) = delete;
    HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Surface* Draw(Engine& engine) {
        renderer_->DrawScene(engine);
        drawn_ = FrameSignature::Of(engine);
        hasPicture_ = true;
        return surface_;
    }
    // Without hasPicture_, a blank surface could pass for current if the default signature
    // happened to match.
    bool Current(Engine& engine) const { return hasPicture_ && drawn_.SameAs(FrameSignature::Of(engine)); }
    SDL_Surface* surface() const { return surface_; }
    Renderer* renderer() const { return renderer_.get(); }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    FrameSignature drawn_;
    bool hasPicture_ = false;
};

HeadlessBackend::HeadlessBackend(float step, int width, int height) : step_(step), width_(width), height_(height) {}

HeadlessBackend::~HeadlessBackend() = default;

SDL_Surface* HeadlessBackend::DrawNow(Engine& engine) {
    if (!display_) display_ = std::make_unique<HeadlessDisplay>(width_, height_);
    // A display that failed to start is kept, so creation is not repeated and each later draw
    // returns null without being counted.
    if (!display_->ok()) return nullptr;
    ++framesDrawn_;
    return display_->Draw(engine);
}

Renderer* HeadlessBackend::renderer() const { return display_ ? display_->renderer() : nullptr; }

void HeadlessBackend::Render(Engine& engine) {
    if (drawEachFrame_) DrawNow(engine);
}

bool HeadlessBackend::Screenshot(Engine& engine, const std::filesystem::path& file) {
    // Two screenshots in a row of an unchanged scene cost one draw. The surface stays the
    // display's, so it is not freed here.
    SDL_Surface* surface = display_ && display_->Current(engine) ? display_->surface() : DrawNow(engine);
    if (!surface) return false;
    if (file.has_parent_path()) {
        std::error_code ec;
        // An error here is not reported by itself; if the folder is missing, the save below fails
        // and logs it.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        Log::Error("cannot write screenshot '" + file.string() + "': " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
