/*
 * Runs coroutines as stacks of frames, one stack per task, and resumes only the innermost frame.
 * An awaiter writes its wait into the routine's promise and suspends; Advance passes that wait to
 * Ready and resumes the frame once it is over. Awaiting a child pushes the child on the stack of
 * the running task, found through currentTask, and the parent goes on when the child is popped.
 * Start and the step methods share the clock members and depth_, which holds back Compact until
 * the outermost call ends.
 */
#include "engine/core/routine.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"

#include <algorithm>
#include <limits>

namespace engine {

// Destroys the innermost frame first, because a child may hold references into its parent's frame.
void RoutineRunner::Task::DestroyFrames() {
    while (!stack.empty()) {
        stack.back().destroy();
        stack.pop_back();
    }
}

namespace {
// The runner that is resuming a routine right now, for nested `co_await child` calls.
thread_local RoutineRunner::Task* currentTask = nullptr;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) {
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, 0, {}};
    if (!currentTask) {
        Log::Error("a routine awaited a child outside the routine runner; the child is dropped");
        return;
    }
    // Release leaves the parent's Routine object empty, so from here the task's stack alone owns
    // the child frame. Control then returns to resume() in Advance, which notices the taller stack
    // and starts the child.
    currentTask->stack.push_back(Release());
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }

static double ScaledNow() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->time().scaledTime : 0;
}
static double RealNow() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->time().realTime : 0;
}
static std::uint64_t FrameNow() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->time().frameCount : 0;
}

// Stamps the current frame; Ready wants a later one, so a wait asked in frame 10 ends in frame 11
// at the earliest.
detail::WaitAwaiter NextFrame() { return {{RoutineWait::Kind::NextFrame, 0, FrameNow(), {}}}; }
// The deadline is absolute: at scaled time 12.0, a wait of 1.5 is over once the clock reaches
// 13.5.
detail::WaitAwaiter WaitSeconds(double seconds) {
    return {{RoutineWait::Kind::ScaledSeconds, ScaledNow() + seconds, FrameNow(), {}}};
}
detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {{RoutineWait::Kind::RealSeconds, RealNow() + seconds, FrameNow(), {}}};
}
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0, FrameNow(), std::move(condition)}};
}
detail::WaitAwaiter EndOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0, FrameNow(), {}}}; }

// Coroutine handles do not free their frames, so dropping the tasks alone would leak suspended
// routines.
RoutineRunner::~RoutineRunner() {
    for (auto& t : tasks_) t->DestroyFrames();
}

void RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return;
    auto task = std::make_unique<Task>();
    task->owner = &owner;
    task->ownerAlive = owner.liveness().Watch();
    task->stack.push_back(routine.Release());
    // The task lives on the heap, so this reference holds even if the routine starts others and
    // tasks_ reallocates.
    Task& ref = *task;
    tasks_.push_back(std::move(task));
    scaledNow_ = ScaledNow();
    realNow_ = RealNow();
    frame_ = FrameNow();
    // Lets Ready pass, so the routine runs up to its first wait inside this call.
    ref.stack.back().promise().wait = RoutineWait::Now();
    ++depth_;
    Advance(ref, false);
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
    // Only marks the tasks: a routine may stop its own owner, and a frame that is still running
    // must not be destroyed. Compact frees them later.
    for (auto& t : tasks_)
        if (t->owner == owner) t->killed = true;
    if (depth_ == 0) Compact();
}

bool RoutineRunner::Ready(const RoutineWait& w, bool endOfFrame) const {
    constexpr double kEpsilon = 1e-9;
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::NextFrame: return !endOfFrame && frame_ > w.frame;
        case RoutineWait::Kind::ScaledSeconds: return !endOfFrame && scaledNow_ + kEpsilon >= w.until;
        case RoutineWait::Kind::RealSeconds: return !endOfFrame && realNow_ + kEpsilon >= w.until;
        // The frame test comes first, so the condition is not called in the frame that asked; an
        // empty condition never becomes ready.
        case RoutineWait::Kind::Until: return !endOfFrame && frame_ > w.frame && w.condition && w.condition();
        case RoutineWait::Kind::EndOfFrame: return endOfFrame;
        case RoutineWait::Kind::Child: return false;
    }
    return false;
}

void RoutineRunner::Advance(Task& task, bool endOfFrame) {
    // Resuming a coroutine that is not suspended is undefined, so a nested step skips the task
    // that called it.
    if (task.running) return;
    task.running = true;
    Task* const saved = currentTask;
    currentTask = &task;
    while (!task.killed && !task.stack.empty()) {
        if (task.ownerAlive.expired()) {
            task.killed = true;
            break;
        }
        Routine::Handle top = task.stack.back();
        if (top.done()) {
            // Copied before destroy(), since the promise lives inside the frame.
            const auto error = top.promise().error;
            top.destroy();
            task.stack.pop_back();
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& e) {
                    Log::Error(std::string("routine failed: ") + e.what());
                } catch (...) {
                    Log::Error("routine failed with an unknown exception");
                }
                // A failure ends the whole task: awaiting parents are not resumed and cannot catch
                // the child's exception.
                task.killed = true;
                break;
            }
            // The parent of a finished child goes on in the same step.
            if (!task.stack.empty()) task.stack.back().promise().wait = RoutineWait::Now();
            continue;
        }
        if (!Ready(top.promise().wait, endOfFrame)) break;
        const std::size_t before = task.stack.size();
        top.resume();
        if (task.stack.size() > before) {
            task.stack.back().promise().wait = RoutineWait::Now();  // child starts now
            continue;
        }
        if (top.done()) continue;
        break;  // a new wait: never resumed twice in one step
    }
    currentTask = saved;
    task.running = false;
    if (task.stack.empty()) task.killed = true;
}

double RoutineRunner::SecondsToNextWake(double scaledNow, double realNow, float timeScale) const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& task : tasks_) {
        if (task->killed || task->stack.empty() || task->ownerAlive.expired()) continue;
        const RoutineWait& w = task->stack.back().promise().wait;
        switch (w.kind) {
            case RoutineWait::Kind::ScaledSeconds:
                // Converts to real seconds: 1 scaled second left at scale 0.5 is 2 real ones. At
                // scale 0 the wait cannot end, so it adds nothing.
                if (timeScale > 0) next = std::min(next, std::max(0.0, (w.until - scaledNow) / timeScale));
                break;
            case RoutineWait::Kind::RealSeconds: next = std::min(next, std::max(0.0, w.until - realNow)); break;
            case RoutineWait::Kind::Child: break;  // its child is on top of the stack
            default: return 0;
        }
    }
    return next;
}

void RoutineRunner::Step(double scaledNow, double realNow, std::uint64_t frame) {
    StepAll(scaledNow, realNow, frame, false);
}

void RoutineRunner::StepEndOfFrame(double scaledNow, double realNow, std::uint64_t frame) {
    StepAll(scaledNow, realNow, frame, true);
}

void RoutineRunner::StepAll(double scaledNow, double realNow, std::uint64_t frame, bool endOfFrame) {
    scaledNow_ = scaledNow;
    realNow_ = realNow;
    frame_ = frame;
    ++depth_;
    // Routines started during this step already ran up to their first wait.
    const std::size_t count = tasks_.size();
    // By index, since a Start during the loop can reallocate tasks_; Compact stays off while
    // depth_ is above 0, so positions do not shift.
    for (std::size_t i = 0; i < count && i < tasks_.size(); ++i)
        if (!tasks_[i]->killed) Advance(*tasks_[i], endOfFrame);
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineRunner::Compact() {
    auto it = std::remove_if(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<Task>& t) {
        if (!t->killed || t->running) return false;
        t->DestroyFrames();
        return true;
    });
    tasks_.erase(it, tasks_.end());
}

}  // namespace engine
