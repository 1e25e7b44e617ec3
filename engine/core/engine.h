#pragma once
#include "engine/audio/audio_mixer.h"
#include "engine/core/backend.h"
#include "engine/core/event.h"
#include "engine/core/main_loop_queue.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/worker_pool.h"
#include "engine/input/input.h"
#include "engine/render/redraw_tracker.h"
#include "engine/scene/camera.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "engine/scene/screen_manager.h"
#include "engine/store/preferences.h"
#include "engine/store/resources.h"
#include "engine/ui/pointer_router.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct EngineOptions {
    std::filesystem::path executable;  ///< finds the packed resources next to it
    std::filesystem::path dataDir;     ///< empty: the platform's private folder
    std::string configFile;            ///< settings overrides (JSON), optional
    std::optional<std::uint64_t> seed;
    bool writeLogFile = true;
    /// Looks at the data folder without changing it: no folder or log file is made, the
    /// preferences are never written, and the game's managers save nothing (`gemelas data show`).
    bool readOnly = false;
};

/// The engine: owns every engine service and runs the frame loop. One exists at a time and
/// is reachable as `Engine::Current()` from components and routines.
///
/// A frame: wait for background work (headless only), poll input, run callbacks handed over
/// by other threads, hand touches to the UI, update the open screen, the long-lived objects
/// and the overlays, run due delayed calls and routines, end-of-frame routines, deferred
/// destruction, a pending screen switch, then render (only when something visible changed)
/// and wait for the frame cap.
class Engine {
public:
    /// Null (with `error` set) when the data folder or settings cannot be used.
    static std::unique_ptr<Engine> Create(EngineOptions options, std::unique_ptr<Backend> backend,
                                          std::string* error);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }
    ScreenManager& screens() { return screens_; }
    Templates& templates() { return templates_; }
    Camera& camera() { return camera_; }
    Input& input() { return input_; }
    /// Hands touches to the UI each frame, before the updates.
    PointerRouter& pointerRouter() { return pointerRouter_; }
    Preferences& preferences() { return *preferences_; }
    Settings& settings() { return settings_; }
    Resources& resources() { return resources_; }
    Random& random() { return random_; }
    WorkerPool& workers() { return *workers_; }
    MainLoopQueue& mainLoop() { return mainLoop_; }
    Backend& backend() { return *backend_; }
    AudioMixer& audio() { return *audio_; }
    /// Replaces the mixer (the window backend installs SDL_mixer's).
    void SetAudio(std::unique_ptr<AudioMixer> mixer) { audio_ = std::move(mixer); }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    /// True when the data folder must be left exactly as it is (EngineOptions::readOnly).
    bool readOnly() const { return readOnly_; }

    /// Runs one frame. False once `Quit` was asked.
    bool Frame();
    /// Runs frames until `Quit`; saves the preferences at the end.
    void Run();
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    void OpenURL(const std::string& url);
    void SetKeepScreenAwake(bool awake) { backend_->SetKeepScreenAwake(awake); }
    void SetTargetFrameRate(int fps) { backend_->SetTargetFrameRate(fps); }

    /// Asks for the next frame to be drawn even if nothing in the scene changed (the window
    /// was exposed or resized). Frames in which nothing visible changed are not drawn.
    void RequestRedraw() { redraw_.Request(); }
    /// Frames handed to the backend for drawing so far.
    std::uint64_t framesRendered() const { return framesRendered_; }

    /// Asks for a frame within `seconds` of game time, for work done in `Update` that shows
    /// something later without changing the picture now (a clock of whole seconds asks for
    /// its next second). Holds for the frame in which it is asked.
    void WakeWithin(double seconds);
    /// The same in real time, which runs while the game's time is frozen (timers of services
    /// that go on under a pause).
    void WakeWithinRealtime(double seconds);
    /// After a frame: the real seconds the loop may sleep before the next one, because the
    /// frame drew nothing and nothing waits for frames (input, a touch held, work handed over by
    /// another thread, a screen switch, a routine polling every frame). It runs to the first
    /// due delayed call, timed routine or wake request, and at most `kIdleWaitMax`. Null when
    /// the next frame comes at the frame rate. The window backend sleeps on it, waking early
    /// for any event; headless frames never sleep.
    std::optional<double> idleWait() const { return idleWait_; }
    /// The longest sleep: something that looks at the time in `Update` without asking for a
    /// wake still runs within a second.
    static constexpr double kIdleWaitMax = 1.0;

    /// Long-lived objects that survive screen changes.
    Node& persistentRoot() { return *persistent_; }
    void DontDestroyOnLoad(Node& node);
    /// Overlays: drawn above every screen, updated after it; they take the input while shown.
    Node& overlayRoot() { return *overlay_; }

    /// An active or inactive node by path on the open screen, then among long-lived objects,
    /// then overlays ("MainCanvas/SafeArea/Encabezado").
    Node* FindNode(const std::string& path) const;
    /// The first component of type T on an active node of the open screen, the long-lived
    /// objects or the overlays.
    template <class T>
    T* FindComponent() const {
        for (Node* root : Roots())
            if (T* t = root->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    std::vector<Node*> Roots() const;

    void QueueDestroy(Node& node);
    void DestroyPendingNow();

private:
    Engine(std::unique_ptr<Backend> backend);
    std::optional<double> IdleWait(bool drew) const;

    Time time_;
    Scheduler scheduler_;
    RoutineRunner routines_;
    ScreenManager screens_;
    Templates templates_;
    Camera camera_;
    Input input_;
    PointerRouter pointerRouter_;
    RedrawTracker redraw_;
    std::uint64_t framesRendered_ = 0;
    double wakeWithin_ = 0;      // game seconds, infinity when nobody asked
    double wakeWithinReal_ = 0;  // real seconds, likewise
    std::optional<double> idleWait_;
    bool restLogged_ = false;  // "at rest" said for the open screen
    std::unique_ptr<Preferences> preferences_;
    Settings settings_;
    Resources resources_;
    Random random_;
    std::unique_ptr<WorkerPool> workers_;
    MainLoopQueue mainLoop_;
    std::unique_ptr<AudioMixer> audio_ = std::make_unique<AudioMixer>();
    std::unique_ptr<Backend> backend_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Node> persistent_;
    std::unique_ptr<Node> overlay_;
    std::vector<Ref<Node>> destroyQueue_;
    bool quit_ = false;
    bool readOnly_ = false;
};

/// The platform's private data folder when none is given.
std::filesystem::path DefaultDataDir();

}  // namespace engine
