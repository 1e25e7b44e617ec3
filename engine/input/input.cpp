/*
 * Turns touch and back events, queued under a mutex by the Push methods, into a per-frame list of
 * touches. BeginFrame takes the leading part of the queue, retires touches that ended last frame
 * and applies the events to touches_. The lock covers only raw_, so BeginFrame, GiveBackToOverlays
 * and MarkOverUI belong on one thread.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::PushTouchDown(int fingerId, Vec2 position) {
    std::lock_guard lock(mutex_);
    raw_.push_back({RawEvent::Kind::Down, fingerId, position});
}
void Input::PushTouchMove(int fingerId, Vec2 position) {
    std::lock_guard lock(mutex_);
    raw_.push_back({RawEvent::Kind::Move, fingerId, position});
}
void Input::PushTouchUp(int fingerId, Vec2 position) {
    std::lock_guard lock(mutex_);
    raw_.push_back({RawEvent::Kind::Up, fingerId, position});
}
void Input::PushBack() {
    std::lock_guard lock(mutex_);
    raw_.push_back({RawEvent::Kind::Back, 0, {}});
}

// Moves the press over, so later readers of backPressed_ no longer see it; a second call in the
// same frame keeps the first result.
void Input::GiveBackToOverlays() {
    overlayBackPressed_ = overlayBackPressed_ || backPressed_;
    backPressed_ = false;
}

void Input::MarkOverUI(int fingerId) {
    // The flag lasts for the rest of the touch, since BeginFrame resets only phase and movement.
    for (auto& t : touches_)
        if (t.fingerId == fingerId) t.overUI = true;
}

void Input::BeginFrame(float dt) {
    std::vector<RawEvent> events;
    {
        std::lock_guard lock(mutex_);
        // Each frame shows at most one phase change per finger: a touch that begins and ends
        // in one frame shows Began now and Ended next frame, and a finger that lifts and
        // touches again shows Ended before the new Began, so no quick tap is lost.
        std::vector<int> began, ended;
        const auto has = [](const std::vector<int>& v, int f) { return std::find(v.begin(), v.end(), f) != v.end(); };
        std::size_t i = 0;
        for (; i < raw_.size(); ++i) {
            const RawEvent& e = raw_[i];
            if (e.kind == RawEvent::Kind::Up) {
                // Stops here and leaves this and all later events, whatever their finger, for the
                // next frame, which keeps their order. Down 1, Move 1, Up 1, Down 2 gives i = 2:
                // the first two apply now.
                if (has(began, e.finger)) break;
                ended.push_back(e.finger);
            } else if (e.kind == RawEvent::Kind::Down) {
                if (has(ended, e.finger)) break;
                began.push_back(e.finger);
            }
        }
        events.assign(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(i));
        raw_.erase(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Goes before the events, so Ended is seen for one frame and a new Down of the same finger
    // finds no old touch.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    backPressed_ = false;
    overlayBackPressed_ = false;
    hadEvents_ = !events.empty();
    for (const auto& e : events) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
        switch (e.kind) {
            case RawEvent::Kind::Down:
                if (it == touches_.end()) touches_.push_back({e.finger, e.position, {}, {}, TouchPhase::Began, false});
                break;
            case RawEvent::Kind::Move:
                if (it != touches_.end()) {
                    const Vec2 delta = e.position - it->position;
                    // Adds up over the frame: moves from x 0 to 3 to 5 give 5.
                    it->deltaPosition = it->deltaPosition + delta;
                    it->position = e.position;
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            case RawEvent::Kind::Up:
                if (it != touches_.end()) {
                    const Vec2 delta = e.position - it->position;
                    it->deltaPosition = it->deltaPosition + delta;
                    it->position = e.position;
                    it->phase = TouchPhase::Ended;
                }
                break;
            case RawEvent::Kind::Back: backPressed_ = true; break;
        }
    }
    if (dt > 0) {
        for (auto& t : touches_) {
            const Vec2 instant = t.deltaPosition * (1.0f / dt);
            // Averages old and new speed: 10 units in 0.02 s is 500, so velocity goes from 0 to
            // 250, then 375 if the motion repeats. A touch in its first frame stays at zero, and
            // with dt 0 the old value is kept.
            t.velocity = t.phase == TouchPhase::Began ? Vec2{} : t.velocity * 0.5f + instant * 0.5f;
        }
    }
}

}  // namespace engine
