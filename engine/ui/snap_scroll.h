#pragma once
#include "engine/ui/scroll_rect.h"

#include <vector>

namespace engine {

/// A scroll view that comes to rest with one entry (an active child of the content) centred
/// in the viewport along its scroll axis. `selectedIndex` is the entry at the centre (the one
/// being glided to while settling); `onSelectionChanged` is raised when it changes.
class SnapScroll : public ScrollRect {
public:
    float snapSpeed = 12;  ///< how quickly a glide closes in (1/seconds)

    Event<int> onSelectionChanged;

    int selectedIndex() const { return selected_; }
    int entryCount() const { return static_cast<int>(Entries().size()); }
    /// Centres entry `index` (clamped to the entries), at once or with a glide.
    void MoveTo(int index, bool animate = false);
    bool settling() const { return gliding_; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void ExposeState(nlohmann::json& state) const override;

protected:
    std::vector<Node*> Entries() const;
    /// The content position (along the scroll axis) that centres entry `index`.
    float PositionFor(int index) const;
    int NearestIndex() const;
    Vec2 OutOfBounds() const override;
    void AfterMove(float dt) override;
    /// The entry to settle on when a drag ends; -1 to let inertia run first.
    virtual int TargetOnRelease() { return -1; }
    /// Whether a free-running list is slow enough to settle now.
    virtual bool SlowEnough() const { return true; }
    /// Lays the entries out before they are measured (pages take the viewport's size).
    virtual void PrepareEntries() const {}
    bool verticalAxis() const { return vertical && !horizontal; }
    float Along(Vec2 v) const { return verticalAxis() ? v.y : v.x; }
    void Select(int index);
    int dragStartIndex() const { return dragStartIndex_; }
    /// The content's speed when the finger let go (viewport units per second).
    Vec2 releaseVelocity() const { return releaseVelocity_; }

private:
    float EntryCenter(const Node& entry) const;

    bool gliding_ = false;
    bool settled_ = false;
    bool wasDragging_ = false;
    int target_ = 0;
    int selected_ = -1;
    int dragStartIndex_ = 0;
    Vec2 releaseVelocity_;
};

/// The scroll-snap list (the year list of the age screen): drag or flick it, and once it
/// slows down it glides to the nearest entry.
class SnapList : public SnapScroll {
public:
    float settleSpeed = 300;  ///< below this speed (viewport units per second) it settles

protected:
    bool SlowEnough() const override;
};

}  // namespace engine
