#include "engine/audio/sdl_mixer.h"
#include "engine/core/backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/loop_wake.h"
#include "engine/input/sdl_input.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_choice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

namespace engine {
namespace {

// GL_RENDERER of the context an OpenGL renderer made current, read through SDL so the game
// does not link OpenGL itself. Empty for any other renderer.
std::string OpenGlRendererName(SDL_Renderer* sdl) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    void* address = SDL_GL_GetProcAddress("glGetString");
    if (!address) return {};
    GetString getString = nullptr;
    std::memcpy(&getString, &address, sizeof getString);
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
    // Blit straight into the window's own framebuffer, not through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// A machine with no GPU device node can only have OpenGL in software; skipping the probe there
// spares loading the rasteriser (tens of MiB) just to learn that.
bool NoGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec);
#else
    return false;
#endif
}

SDL_Renderer* MakeRenderer(SDL_Window* window, RendererChoice choice, bool* software) {
    *software = false;
    SDL_Renderer* sdl = nullptr;
    const bool driverNamed = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;  // SDL then picks it
    if (choice == RendererChoice::Auto && !driverNamed && NoGpuDevice()) {
        Log::Info("no GPU device (/dev/dri): drawing in software");
        choice = RendererChoice::Software;
    }
    if (choice != RendererChoice::Software) {
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!sdl) Log::Warning(std::string("no GPU renderer (") + SDL_GetError() + "); drawing in software");
    }
    if (sdl && choice == RendererChoice::Auto && !driverNamed) {
        const std::string gl = OpenGlRendererName(sdl);
        if (IsSoftwareRasterizer(gl)) {
            Log::Info("OpenGL is a software rasteriser (" + gl + "): drawing in software");
            SDL_DestroyRenderer(sdl);
            sdl = nullptr;
        }
    }
    if (!sdl) {
        sdl = SoftwareRenderer(window);
        *software = sdl != nullptr;
    }
    SDL_RendererInfo info;
    if (sdl && SDL_GetRendererInfo(sdl, &info) == 0) {
        Log::Info(std::string("renderer: ") + info.name);
        *software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return sdl;
}

// The game in a desktop window (or full screen on a phone): portrait 9:16, resizable, the
// GPU renderer where there is one and SDL's software renderer otherwise (the setting
// "engine.renderer" overrides that choice).
class WindowBackend : public Backend {
public:
    static std::unique_ptr<WindowBackend> Create(std::string* error);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    bool headless() const override { return false; }
    void Init(Engine& engine) override;
    float BeginFrame(Engine& engine) override;
    void Render(Engine& engine) override;
    void EndFrame(Engine& engine) override;
    bool Screenshot(Engine& engine, const std::filesystem::path& file) override;
    void OpenURL(const std::string& url) override;
    void SetKeepScreenAwake(bool awake) override;
    void SetTargetFrameRate(int fps) override { fps_ = std::clamp(fps, 1, 240); }
    int screenWidth() const override { return pixelWidth_; }
    int screenHeight() const override { return pixelHeight_; }

private:
    WindowBackend() = default;
    void MeasureOutput();
    void ApplyRendererSetting(Engine& engine);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    SdlInput input_;
    Engine* engine_ = nullptr;
    bool ownsMixer_ = false;
    bool software_ = false;
    bool shown_ = false;
    bool fullRedraw_ = true;  // the window lost its picture: draw and send all of it
    bool drew_ = false;       // this frame was drawn
    bool drewBefore_ = false; // and the one before
    int fps_ = 30;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    Uint64 frameStart_ = 0;
    Uint64 lastBegin_ = 0;
    double slept_ = 0;  // seconds the last frame chose to sleep
    LoopWake wake_;     // background work landed during the frame wait
};

// Frames woken early by background work come no closer together than this.
constexpr double kEarliestFrame = 1.0 / 240;

std::unique_ptr<WindowBackend> WindowBackend::Create(std::string* error) {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError() + " (try --headless)";
        return nullptr;
    }
    // With no display SDL falls back to a driver that draws nowhere; a window nobody can see is
    // only wanted when asked for by name (SDL_VIDEODRIVER, as the tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_Quit();
        if (error)
            *error = "no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "run it under xvfb-run, or with --headless and a --script";
        return nullptr;
    }
    std::unique_ptr<WindowBackend> b(new WindowBackend());  // NOLINT: private constructor
    // Portrait 9:16, as tall as the desktop allows up to 960 points.
    int height = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) height = std::min(height, usable.h - 60);
    const int width = static_cast<int>(std::lround(height * 9.0 / 16.0));
    b->window_ = SDL_CreateWindow("Gemelas", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(b->window_, 180, 320);
    // The settings are not read yet: choose for the machine now, and follow the setting in Init.
    b->sdl_ = MakeRenderer(b->window_, RendererChoice::Auto, &b->software_);
    if (!b->sdl_) {
        if (error) *error = std::string("cannot make a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(b->window_);
        b->window_ = nullptr;
        SDL_Quit();
        return nullptr;
    }
    b->renderer_ = std::make_unique<Renderer>(b->sdl_);
    b->MeasureOutput();
    return b;
}

WindowBackend::~WindowBackend() {
    // The mixer goes first: SDL_mixer must close before SDL quits.
    if (engine_ && ownsMixer_) engine_->SetAudio(std::make_unique<AudioMixer>());
    if (engine_) engine_->mainLoop().SetWaker({});
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void WindowBackend::MeasureOutput() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    pixelWidth_ = std::max(w, 1);
    pixelHeight_ = std::max(h, 1);
}

void WindowBackend::ApplyRendererSetting(Engine& engine) {
    auto& settings = engine.settings();
    if (!settings.Has("engine.renderer")) return;
    const std::string value = settings.GetString("engine.renderer");
    const auto choice = ParseRendererChoice(value);
    if (!choice) {
        Log::Warning("setting engine.renderer is '" + value + "'; it takes auto, software or hardware (using auto)");
        return;
    }
    if (*choice == RendererChoice::Auto || (*choice == RendererChoice::Software) == software_) return;
    // Nothing is drawn yet, so no texture is lost by starting the renderer over.
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    sdl_ = MakeRenderer(window_, *choice, &software_);
    if (!sdl_) {
        Log::Error(std::string("cannot make a renderer: ") + SDL_GetError());
        engine.Quit();
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
    MeasureOutput();
    engine.camera().SetScreenSize(pixelWidth_, pixelHeight_);
}

void WindowBackend::Init(Engine& engine) {
    engine_ = &engine;
    engine.mainLoop().SetWaker([this] {
        SDL_Event wake{};
        wake.type = SDL_USEREVENT;
        SDL_PushEvent(&wake);
        wake_.Notify();
    });
    engine.workers().SetJobDone([this] { wake_.Notify(); });
    ApplyRendererSetting(engine);
    auto& settings = engine.settings();
    if (settings.Has("engine.frame_rate")) SetTargetFrameRate(settings.GetInt("engine.frame_rate"));
    if (!settings.Has("engine.keep_screen_awake") || settings.GetBool("engine.keep_screen_awake")) SetKeepScreenAwake(true);
    std::string error;
    if (auto mixer = SdlMixer::Open(&error)) {
        engine.SetAudio(std::move(mixer));
        ownsMixer_ = true;
    } else {
        Log::Warning(error + "; the game plays without sound");
    }
}

float WindowBackend::BeginFrame(Engine& engine) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const float dt = lastBegin_ == 0 ? 1.0f / static_cast<float>(fps_)
                                     : FrameDelta(static_cast<double>(now - lastBegin_) / frequency, slept_);
    lastBegin_ = now;
    frameStart_ = now;
    slept_ = 0;
    drew_ = false;
    wake_.Reset();  // work that lands from here on is seen by this frame or wakes the next

    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vec2 window{static_cast<float>(ww), static_cast<float>(wh)};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const Vec2 pixels{static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)};
        switch (input_.Translate(event, window, pixels, engine.input())) {
            case SdlInput::Action::Quit: engine.Quit(); break;
            case SdlInput::Action::Redraw:
                fullRedraw_ = true;
                engine.RequestRedraw();
                break;
            case SdlInput::Action::Resize:
                MeasureOutput();
                SDL_GetWindowSize(window_, &ww, &wh);
                fullRedraw_ = true;
                engine.RequestRedraw();
                break;
            case SdlInput::Action::DeviceReset:
                if (renderer_) renderer_->InvalidateTextures();
                fullRedraw_ = true;
                engine.RequestRedraw();
                break;
            case SdlInput::Action::None: break;
        }
    }
    return dt;
}

void WindowBackend::Render(Engine& engine) {
    if (!renderer_) return;
    drew_ = true;
    // SDL's software renderer draws into the window's own pixels, which stay as they are
    // between frames: only what changed is drawn again and sent to the screen.
    if (software_ && !fullRedraw_) {
        const SDL_Rect changed = renderer_->DrawChanges(engine);
        if (changed.w <= 0 || changed.h <= 0) return;
        if (changed.w < pixelWidth_ || changed.h < pixelHeight_) {
            SDL_RenderFlush(sdl_);
            SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
        } else {
            SDL_RenderPresent(sdl_);
        }
    } else {
        renderer_->DrawScene(engine);
        SDL_RenderPresent(sdl_);
    }
    fullRedraw_ = false;
    if (!shown_) {
        shown_ = true;
        Log::Info("first frame shown");
    }
}

void WindowBackend::EndFrame(Engine& engine) {
    const bool animating = drew_ && drewBefore_;
    drewBefore_ = drew_;
    if (const std::optional<double> idle = engine.idleWait()) {
        // Nothing changes before then: sleep, and wake early for any event (input, the window,
        // work handed over by another thread).
        slept_ = *idle;
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(*idle * 1000)));
        return;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / frequency; };
    const double wait = 1.0 / fps_ - elapsed();
    if (wait <= 0.001) return;
    // Frames drawn one after another are an animation, which keeps to the frame rate. Any
    // other frame waits only for work (a routine waiting for a background job, a screen
    // loading): when that work lands, the next frame comes at once, not a frame later.
    if (animating) {
        SDL_Delay(static_cast<Uint32>(wait * 1000));
        return;
    }
    if (!wake_.WaitFor(wait)) return;
    const double soonest = kEarliestFrame - elapsed();
    if (soonest > 0.001) SDL_Delay(static_cast<Uint32>(soonest * 1000));
}

bool WindowBackend::Screenshot(Engine& engine, const std::filesystem::path& file) {
    if (!renderer_) return false;
    renderer_->DrawScene(engine);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        Log::Error(std::string("screenshot: ") + SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (!ok) Log::Error(std::string("screenshot: cannot read the window: ") + SDL_GetError());
    SDL_RenderPresent(sdl_);
    if (ok && file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
        Log::Error("cannot write screenshot '" + file.string() + "': " + IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

// Addresses can come from remote configuration: only web, store and mail links go to the
// system, never files or programs.
bool SafeToOpen(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* ok : {"http", "https", "market", "itms-apps", "mailto"})
        if (scheme == ok) return true;
    return false;
}

void WindowBackend::OpenURL(const std::string& url) {
    if (!SafeToOpen(url)) {
        Log::Warning("not opening '" + url + "': only http, https, market, itms-apps and mailto addresses are opened");
        return;
    }
    Log::Info("open url: " + url);
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("cannot open '" + url + "': " + SDL_GetError());
}

void WindowBackend::SetKeepScreenAwake(bool awake) {
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(std::string* error) { return WindowBackend::Create(error); }

}  // namespace engine
