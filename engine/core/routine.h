#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <memory>
#include <vector>

namespace engine {

class Component;
class RoutineRunner;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Until, EndOfFrame, Child };
    Kind kind = Kind::None;
    double until = 0;              // clock value to reach
    std::uint64_t frame = 0;       // frame in which NextFrame was asked
    std::function<bool()> condition;

    static RoutineWait Now() { return RoutineWait{Kind::None, 0, 0, {}}; }
};

/// A C++20 coroutine run by the engine once per frame. Owned by a component through
/// `Component::StartRoutine`, or awaited by another routine (`co_await Child()`), which then
/// resumes when the child has finished. A routine dies with its owner.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine nests it: the child starts at once, the caller resumes after it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resume on the next frame.
detail::WaitAwaiter NextFrame();
/// Resume after this many seconds of scaled time (frozen while the time scale is 0).
detail::WaitAwaiter WaitSeconds(double seconds);
/// Resume after this many seconds of real time.
detail::WaitAwaiter WaitRealSeconds(double seconds);
/// Resume on the first frame (from the next on) on which `condition` holds.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
/// Resume at the end of the current frame, after every update and before the screen switch.
detail::WaitAwaiter EndOfFrame();

/// Runs every routine once per frame. Owned by the engine.
class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    void Start(Component& owner, Routine routine);
    void StopAll(const Component* owner);
    /// Steps routines whose waits are over (all kinds but end of frame).
    void Step(double scaledNow, double realNow, std::uint64_t frame);
    /// Steps routines waiting for the end of the frame.
    void StepEndOfFrame(double scaledNow, double realNow, std::uint64_t frame);
    std::size_t Count() const { return tasks_.size(); }
    /// Seconds of real time until the first routine's timed wait is over, at this time scale:
    /// 0 while one waits for a frame or a condition (it looks every frame), infinity when none waits.
    double SecondsToNextWake(double scaledNow, double realNow, float timeScale) const;

    struct Task {
        const Component* owner = nullptr;
        std::weak_ptr<void> ownerAlive;
        std::vector<Routine::Handle> stack;  // innermost last
        bool killed = false;
        bool running = false;
        void DestroyFrames();
    };

private:
    void StepAll(double scaledNow, double realNow, std::uint64_t frame, bool endOfFrame);
    void Advance(Task& task, bool endOfFrame);
    bool Ready(const RoutineWait& wait, bool endOfFrame) const;
    void Compact();

    std::vector<std::unique_ptr<Task>> tasks_;
    double scaledNow_ = 0, realNow_ = 0;
    std::uint64_t frame_ = 0;
    int depth_ = 0;  // re-entrancy of Step/Start
};

}  // namespace engine
