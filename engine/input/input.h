#pragma once
#include "engine/scene/math.h"

#include <mutex>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger on the screen. Positions are screen pixels with the origin at the lower-left
/// corner and y upwards (the game camera's convention).
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;   ///< movement since the last frame, pixels
    Vec2 velocity;        ///< pixels per second of real time, smoothed
    TouchPhase phase = TouchPhase::Began;
    /// The touch began on a UI element (a button, an open panel, an overlay); the board's
    /// own touch query leaves such touches alone.
    bool overUI = false;
};

/// Touches and the back key as seen by this frame. Backends and the automation driver feed raw
/// events; `BeginFrame` turns them into the frame's state.
class Input {
public:
    // Raw events, in arrival order (any thread).
    void PushTouchDown(int fingerId, Vec2 position);
    void PushTouchMove(int fingerId, Vec2 position);
    void PushTouchUp(int fingerId, Vec2 position);
    void PushBack();

    /// Applies the events that arrived since the last frame; `dt` is the frame's real delta.
    void BeginFrame(float dt);

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    /// The back key this frame, for the screen and the long-lived objects; false while an
    /// overlay is open, which gets it instead (`overlayBackPressed`).
    bool backPressed() const { return backPressed_; }
    bool overlayBackPressed() const { return overlayBackPressed_; }
    /// Moves this frame's back key to the overlays (the pointer router does it while one is open).
    void GiveBackToOverlays();
    /// Any touch or key event this frame.
    bool hadEvents() const { return hadEvents_; }
    /// Called by the UI router for a touch that landed on the UI.
    void MarkOverUI(int fingerId);

private:
    struct RawEvent {
        enum class Kind { Down, Move, Up, Back } kind;
        int finger;
        Vec2 position;
    };
    std::mutex mutex_;
    std::vector<RawEvent> raw_;
    std::vector<Touch> touches_;
    bool backPressed_ = false;
    bool overlayBackPressed_ = false;
    bool hadEvents_ = false;
};

}  // namespace engine
