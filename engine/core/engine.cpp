/*
 * Builds the engine's services, runs them frame by frame and takes them down again. `Create`
 * checks the data folder and loads the packed settings before it constructs the engine, so a
 * failure there leaves no instance behind. The file-level pointer `current` marks the live
 * instance from then until the end of the destructor. `Frame` advances the clocks, lets the
 * services work in a fixed order, destroys queued nodes once updates and routines are over, and
 * then works out how long the loop may sleep from the wake requests made in that same frame.
 */
#include "engine/core/engine.h"

#include "engine/core/allocator.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace engine {
namespace {
// Not an owner: the `unique_ptr` returned by `Create` holds the engine.
Engine* current = nullptr;
}

Engine& Engine::Current() {
    if (!current) {
        Log::Error("Engine::Current() called with no engine running");
        std::abort();
    }
    return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

std::filesystem::path DefaultDataDir() {
    if (char* pref = SDL_GetPrefPath("Gemelas", "Gemelas")) {
        std::filesystem::path dir(pref);
        // SDL allocated the string, so SDL must free it, after the path has copied it.
        SDL_free(pref);
        return dir;
    }
    const char* home = std::getenv("HOME");
    // Without HOME the folder is relative to the working directory: ./.local/share/gemelas.
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "gemelas";
}

void HeadlessBackend::OpenURL(const std::string& url) {
    lastURL_ = url;
    Log::Info("open url: " + url);
}

Engine::Engine(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {}

std::unique_ptr<Engine> Engine::Create(EngineOptions options, std::unique_ptr<Backend> backend, std::string* error) {
    auto fail = [&](const std::string& message) -> std::unique_ptr<Engine> {
        if (error) *error = message;
        return nullptr;
    };
    if (current) return fail("an engine is already running");
    ConfigureAllocator();
    if (!backend) backend = std::make_unique<HeadlessBackend>();

    std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    if (!options.readOnly) {
        // The result is not read here; the directory check that follows decides, and it also
        // catches a path that exists as a plain file.
        std::filesystem::create_directories(dataDir, ec);
        if (!std::filesystem::is_directory(dataDir, ec))
            return fail("data folder '" + dataDir.string() + "' does not exist and cannot be created");
        // A real write shows more than permission bits would, for example on a full disk.
        const auto probe = dataDir / ".write-test";
        if (auto e = WriteFileAtomically(probe, "ok", false))
            return fail("data folder '" + dataDir.string() + "' is not writable: " + *e);
        std::filesystem::remove(probe, ec);
        RemoveLeftoverTemps(dataDir, {"preferences.json", ".write-test"});
    } else if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec)) {
        // In read-only mode a missing folder is accepted, because nothing will be created in it.
        return fail("data folder '" + dataDir.string() + "' is not a folder");
    }

    Resources resources = Resources::Default(options.executable.empty() ? std::filesystem::path("gemelas") : options.executable);
    nlohmann::json defaults = nlohmann::json::object();
    if (auto path = resources.Find("settings.json", false)) {
        try {
            // When the read yields nothing, the defaults become an empty object; malformed text
            // throws and stops the start-up.
            defaults = nlohmann::json::parse(ReadWholeFile(*path).value_or("{}"));
        } catch (const std::exception& e) {
            return fail("packed settings '" + path->string() + "' are not JSON: " + e.what());
        }
    } else {
        return fail("packed settings 'settings.json' not found in any asset folder");
    }
    // Unlike the settings, the ranges are optional: with no file this empty object is used.
    nlohmann::json ranges = nlohmann::json::object();
    if (auto path = resources.Find("settings_ranges.json", false)) {
        try {
            ranges = nlohmann::json::parse(ReadWholeFile(*path).value_or("{}"));
        } catch (const std::exception& e) {
            return fail("packed setting ranges '" + path->string() + "' are not JSON: " + e.what());
        }
    }
    Settings settings(std::move(defaults), std::move(ranges));
    if (!options.configFile.empty())
        if (auto e = settings.OverrideFromFile(options.configFile)) return fail(*e);

    std::unique_ptr<Engine> engine(new Engine(std::move(backend)));  // NOLINT: private constructor
    // Set before the services and root nodes are built, so code that runs during the rest of the
    // setup can already call `Engine::Current()`.
    current = engine.get();
    engine->dataDir_ = dataDir;
    engine->resources_ = std::move(resources);
    engine->settings_ = std::move(settings);
    engine->readOnly_ = options.readOnly;
    if (options.writeLogFile && !options.readOnly) Log::SetFile(dataDir / "gemelas.log");
    // Without a seed the generator keeps the entropy seeding of its own constructor.
    if (options.seed) engine->random_.Seed(*options.seed);
    engine->preferences_ = std::make_unique<Preferences>(dataDir / "preferences.json", options.readOnly);
    engine->workers_ = std::make_unique<WorkerPool>(4);
    engine->persistent_ = std::make_unique<Node>("DontDestroyOnLoad");
    engine->persistent_->MarkSceneRoot();
    engine->overlay_ = std::make_unique<Node>("Overlays");
    engine->overlay_->MarkSceneRoot();
    engine->overlay_->SetScreenSpace(true);
    engine->camera_.SetScreenSize(engine->backend_->screenWidth(), engine->backend_->screenHeight());
    // Comes last, so the backend receives an engine whose preferences, workers, roots and screen
    // size are in place.
    engine->backend_->Init(*engine);
    return engine;
}

Engine::~Engine() {
    current = this;
    workers_.reset();  // joins: no job may post to a dead queue
    screens_.CloseCurrent();
    // The hooks of both trees run before either is freed, so a hook in one can still reach nodes
    // in the other.
    if (overlay_) overlay_->RunDestroyHooks();
    if (persistent_) persistent_->RunDestroyHooks();
    overlay_.reset();
    persistent_.reset();
    // Saved after the hooks, so preferences they change still reach the disk.
    if (preferences_ && preferences_->dirty() && !readOnly_) preferences_->Save();
    backend_.reset();
    // The log state belongs to the process and outlives the engine, so the file is closed
    // explicitly.
    Log::SetFile({});
    current = nullptr;
}

// The order matters to callers: it is the update order, and lookups return the first match in it.
// The screen is left out while none is open.
std::vector<Node*> Engine::Roots() const {
    std::vector<Node*> roots;
    if (Node* screen = screens_.currentRoot()) roots.push_back(screen);
    roots.push_back(persistent_.get());
    roots.push_back(overlay_.get());
    return roots;
}

bool Engine::Frame() {
    if (backend_->headless()) workers_->WaitIdle();  // reproducible: background work lands before the frame
    const float dt = backend_->BeginFrame(*this);
    camera_.SetScreenSize(backend_->screenWidth(), backend_->screenHeight());
    input_.BeginFrame(dt);
    time_.unscaledDeltaTime = dt;
    // With a delta of 0.1 s and a scale of 0.5, scaled time advances by 0.05 s and real time by
    // 0.1 s; at scale 0 scaled time stands still.
    time_.deltaTime = dt * time_.timeScale;
    time_.realTime += dt;
    time_.scaledTime += static_cast<double>(time_.deltaTime);
    ++time_.frameCount;
    scheduler_.SetNow(time_.scaledTime);
    // Infinity is the neutral start for the `std::min` in the two wake methods, which updates and
    // routines call later in the frame.
    wakeWithin_ = wakeWithinReal_ = std::numeric_limits<double>::infinity();

    mainLoop_.Drain();
    screens_.StepLoads();
    pointerRouter_.Route(*this);
    for (Node* root : Roots()) root->UpdateTree();
    scheduler_.Step(time_.scaledTime);
    routines_.Step(time_.scaledTime, time_.realTime, time_.frameCount);
    routines_.StepEndOfFrame(time_.scaledTime, time_.realTime, time_.frameCount);
    DestroyPendingNow();
    // Must be read before `ApplyPending` carries out the switch; it lets the next screen log its
    // own rest once.
    if (screens_.switchPending()) restLogged_ = false;
    screens_.ApplyPending();
    const bool drew = redraw_.Consume(*this, input_.hadEvents());
    if (drew) {
        ++framesRendered_;
        backend_->Render(*this);
    }
    audio_->EndFrame();
    idleWait_ = IdleWait(drew);
    if (idleWait_ && !restLogged_ && !screens_.currentName().empty()) {
        restLogged_ = true;
        Log::Info("at rest: " + screens_.currentName());
    }
    backend_->EndFrame(*this);
    return !quit_;
}

// Requests combine to the earliest: 5 followed by 2 leaves 2. A negative value counts as 0, which
// rules out a sleep after this frame.
void Engine::WakeWithin(double seconds) { wakeWithin_ = std::min(wakeWithin_, std::max(0.0, seconds)); }

void Engine::WakeWithinRealtime(double seconds) {
    wakeWithinReal_ = std::min(wakeWithinReal_, std::max(0.0, seconds));
}

// Runs after the draw decision, because a drawn frame rules out sleeping. What remains is the
// minimum over the time sources, all converted to real seconds.
std::optional<double> Engine::IdleWait(bool drew) const {
    if (drew || quit_ || input_.hadEvents() || input_.touchCount() > 0 || !mainLoop_.Empty() || screens_.busy() ||
        !destroyQueue_.empty())
        return std::nullopt;
    const float scale = time_.timeScale;
    double wait = std::min(kIdleWaitMax, wakeWithinReal_);
    // Game seconds become real ones by dividing by the scale: a call due in 0.2 game seconds at
    // scale 0.5 is 0.4 real seconds away. At scale 0 these sources are skipped, since frozen time
    // would not reach them and the division would be by zero.
    if (scale > 0) wait = std::min({wait, scheduler_.SecondsToNext() / scale, wakeWithin_ / scale});
    wait = std::min(wait, routines_.SecondsToNextWake(time_.scaledTime, time_.realTime, scale));
    // Less than a frame away: not worth a sleep of its own.
    if (wait < 1.0 / 240) return std::nullopt;
    return wait;
}

void Engine::Run() {
    while (Frame()) {
    }
    if (!readOnly_) preferences_->Save();
}

void Engine::OpenURL(const std::string& url) { backend_->OpenURL(url); }

// Climbs to the ancestor directly below a scene root and moves that whole subtree. For
// Canvas/Panel/Button, passing Button moves Canvas with everything in it.
void Engine::DontDestroyOnLoad(Node& node) {
    Node* top = &node;
    while (top->parent() && !top->parent()->isSceneRoot()) top = top->parent();
    if (top->parent() == persistent_.get()) return;
    // The climb ended without meeting a scene root, so the node is detached or is itself a root.
    if (!top->parent()) {
        Log::Warning("DontDestroyOnLoad('" + node.name() + "'): the node is not on a screen");
        return;
    }
    top->SetParent(*persistent_, true);
}

Node* Engine::FindNode(const std::string& path) const {
    for (Node* root : Roots())
        if (Node* n = root->Find(path)) return n;
    return nullptr;
}

// Keeps a `Ref` instead of a raw pointer, so an entry whose node has been deleted in the meantime
// reads as null. That also covers a node queued twice.
void Engine::QueueDestroy(Node& node) { destroyQueue_.emplace_back(&node); }

void Engine::DestroyPendingNow() {
    while (!destroyQueue_.empty()) {
        // Hooks may queue further nodes, so the queue is emptied into a local batch before
        // iterating; the outer loop repeats until no hook adds more.
        auto batch = std::exchange(destroyQueue_, {});
        for (auto& ref : batch) {
            Node* node = ref.get();
            if (!node) continue;  // went with an ancestor
            node->RunDestroyHooks();
            if (Node* parent = node->parent()) {
                parent->DetachChild(*node);  // the returned owner deletes it here
            }
        }
    }
}

}  // namespace engine
