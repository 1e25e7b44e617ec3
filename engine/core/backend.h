#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

class Engine;
class HeadlessDisplay;
class Renderer;

/// What the engine needs from the machine it runs on: events, the clock, the display.
/// Two implementations: the SDL window and the headless one for tests and automation.
class Backend {
public:
    virtual ~Backend() = default;

    virtual bool headless() const = 0;
    /// Called once the engine's parts exist.
    virtual void Init(Engine&) {}
    /// Polls the platform's events into the engine's input and returns this frame's real
    /// delta in seconds.
    virtual float BeginFrame(Engine& engine) = 0;
    /// Draws the frame when something visible changed.
    virtual void Render(Engine&) {}
    /// Waits for the frame cap.
    virtual void EndFrame(Engine&) {}
    /// Writes the current frame as a PNG; false with a logged reason when it cannot.
    virtual bool Screenshot(Engine&, const std::filesystem::path&) { return false; }
    virtual void OpenURL(const std::string& url) = 0;
    virtual void SetKeepScreenAwake(bool) {}
    /// Frames per second the loop waits for (the window backend; headless never waits).
    virtual void SetTargetFrameRate(int) {}
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

/// No window: a fixed step for both clocks, injected input, a virtual 1080 × 1920 screen.
/// Frames are drawn by SDL's software renderer into a surface: on demand for `Screenshot`,
/// or every frame that changed once `SetDrawEachFrame(true)`.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float step = 1.0f / 30.0f, int width = 1080, int height = 1920);
    ~HeadlessBackend() override;

    bool headless() const override { return true; }
    float BeginFrame(Engine&) override { return step_; }
    void Render(Engine& engine) override;
    bool Screenshot(Engine& engine, const std::filesystem::path& file) override;
    void OpenURL(const std::string& url) override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

    void SetStep(float step) { step_ = step; }
    float step() const { return step_; }
    const std::string& lastOpenedURL() const { return lastURL_; }

    /// Draw every changed frame as it happens (tests of the renderer, benchmarks).
    void SetDrawEachFrame(bool each) { drawEachFrame_ = each; }
    /// Frames actually drawn into the surface.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    /// Draws the current state now, whatever changed, and returns the surface (top row
    /// first, as in a PNG); null with a logged reason when SDL cannot make one.
    SDL_Surface* DrawNow(Engine& engine);
    /// The renderer drawing the surface; null until the first frame is drawn.
    Renderer* renderer() const;

private:
    float step_;
    int width_, height_;
    std::string lastURL_;
    bool drawEachFrame_ = false;
    std::uint64_t framesDrawn_ = 0;
    std::unique_ptr<HeadlessDisplay> display_;
};

}  // namespace engine

namespace engine {
/// The SDL window backend (portrait 9:16, hardware renderer with a software fallback).
/// Null with `error` set when no window can be opened.
std::unique_ptr<Backend> CreateWindowBackend(std::string* error);
}  // namespace engine
