#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Engine;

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
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
};

/// No window: a fixed step for both clocks, injected input, a virtual 1080 × 1920 screen.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float step = 1.0f / 30.0f, int width = 1080, int height = 1920)
        : step_(step), width_(width), height_(height) {}

    bool headless() const override { return true; }
    float BeginFrame(Engine&) override { return step_; }
    void OpenURL(const std::string& url) override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

    void SetStep(float step) { step_ = step; }
    float step() const { return step_; }
    const std::string& lastOpenedURL() const { return lastURL_; }

private:
    float step_;
    int width_, height_;
    std::string lastURL_;
};

}  // namespace engine

namespace engine {
/// The SDL window backend (portrait 9:16, hardware renderer with a software fallback).
/// Null with `error` set when no window can be opened.
std::unique_ptr<Backend> CreateWindowBackend(std::string* error);
}  // namespace engine
