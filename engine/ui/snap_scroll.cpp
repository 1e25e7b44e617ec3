/*
 * Brings the content to rest with one entry centred. AfterMove holds the settling logic: during a
 * drag it selects the nearest entry, on release it asks TargetOnRelease for one, and failing that
 * it waits for SlowEnough before choosing the nearest. It then glides there step by step and marks
 * the view settled. Indices count active children only, and Entries lays them out before they are
 * measured.
 */
#include "engine/ui/snap_scroll.h"

#include "engine/scene/node.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<Node*> SnapScroll::Entries() const {
    std::vector<Node*> out;
    Node* c = content();
    if (!c) return out;
    PrepareEntries();
    if (auto* layout = c->GetComponent<LayoutGroup>()) layout->Rebuild();
    for (std::size_t i = 0; i < c->childCount(); ++i)
        if (c->child(i)->activeSelf()) out.push_back(c->child(i));
    return out;
}

float SnapScroll::EntryCenter(const Node& entry) const {
    const Node* c = content();
    const Rect r = UiRect(entry).value_or(Rect{});
    // The entry's centre is in content units, so it takes the content's scale before its position
    // is added.
    const Vec2 local = entry.localPosition().xy() + r.Center();
    const Vec3 s = c->localScale();
    return Along(c->localPosition().xy() + Vec2{local.x * s.x, local.y * s.y});
}

float SnapScroll::PositionFor(int index) const {
    const auto entries = Entries();
    if (entries.empty()) return Along(ContentPosition());
    index = std::clamp(index, 0, static_cast<int>(entries.size()) - 1);
    const float center = Along(ViewRect().Center());
    // Moving the content shifts an entry by the same amount: with the content at 0, the view
    // centre at 200 and the entry at 500, the answer is -300.
    return Along(ContentPosition()) + center - EntryCenter(*entries[static_cast<std::size_t>(index)]);
}

int SnapScroll::NearestIndex() const {
    const auto entries = Entries();
    if (entries.empty()) return -1;
    const float center = Along(ViewRect().Center());
    int best = 0;
    float bestDistance = 1e30f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const float d = std::abs(EntryCenter(*entries[i]) - center);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Vec2 SnapScroll::OutOfBounds() const {
    const int n = entryCount();
    if (n == 0) return ScrollRect::OutOfBounds();
    const float a = PositionFor(0), b = PositionFor(n - 1);
    const float pos = Along(ContentPosition());
    // The limits are the positions that centre the first and last entries, so both can reach the
    // middle. Which one is smaller depends on the scroll direction, and clamp needs them in order.
    const float clamped = std::clamp(pos, std::min(a, b), std::max(a, b));
    return verticalAxis() ? Vec2{0, clamped - pos} : Vec2{clamped - pos, 0};
}

void SnapScroll::Select(int index) {
    if (index == selected_) return;
    selected_ = index;
    onSelectionChanged.Raise(index);
}

void SnapScroll::MoveTo(int index, bool animate) {
    const int n = entryCount();
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    StopMovement();
    Wake();
    if (animate) {
        target_ = index;
        gliding_ = true;
        // AfterMove does the gliding, but the selection changes at once.
        settled_ = false;
        Select(index);
        return;
    }
    const float p = PositionFor(index);
    const Vec2 now = ContentPosition();
    SetContentPosition(verticalAxis() ? Vec2{now.x, p} : Vec2{p, now.y});
    gliding_ = false;
    settled_ = true;
    Select(index);
}

void SnapScroll::OnBeginDrag(const PointerEvent& event) {
    dragStartIndex_ = selected_ >= 0 ? selected_ : NearestIndex();
    ScrollRect::OnBeginDrag(event);
}

void SnapScroll::OnEndDrag(const PointerEvent& event) {
    // Stored before the base class handles the release, so TargetOnRelease can use the speed the
    // finger left behind.
    releaseVelocity_ = velocity();
    ScrollRect::OnEndDrag(event);
}

void SnapScroll::AfterMove(float dt) {
    if (dragging()) {
        gliding_ = false;
        settled_ = false;
        wasDragging_ = true;
        Select(NearestIndex());
        return;
    }
    if (wasDragging_) {
        wasDragging_ = false;
        const int chosen = TargetOnRelease();
        // With -1 nothing is stopped here, and inertia runs on until SlowEnough allows settling.
        if (chosen >= 0) {
            StopMovement();
            target_ = std::clamp(chosen, 0, std::max(0, entryCount() - 1));
            gliding_ = true;
        }
    }
    // Any real movement reopens settling, so a view that was at rest snaps again afterwards.
    if (std::abs(Along(velocity())) >= 1) settled_ = false;
    if (!gliding_ && !settled_ && SlowEnough()) {
        StopMovement();
        target_ = NearestIndex();
        gliding_ = target_ >= 0;
    }
    if (gliding_) {
        StopMovement();
        const float goal = PositionFor(target_);
        const Vec2 now = ContentPosition();
        float p = Along(now);
        // The exponential makes the glide independent of frame rate: at speed 12 and dt 1/60 a
        // step covers 1 - exp(-0.2), about 18% of the remaining distance.
        p += (goal - p) * (1 - std::exp(-snapSpeed * std::max(dt, 0.0f)));
        // The steps shrink without ever arriving, so the last half unit is jumped to end the
        // glide.
        if (std::abs(goal - p) < 0.5f) {
            p = goal;
            gliding_ = false;
            settled_ = true;
        }
        SetContentPosition(verticalAxis() ? Vec2{now.x, p} : Vec2{p, now.y});
        Select(target_);
        return;
    }
    // While the list coasts, the selection follows whichever entry passes the centre.
    if (!settled_) Select(NearestIndex());
}

void SnapScroll::ExposeState(nlohmann::json& state) const {
    ScrollRect::ExposeState(state);
    state["selectedIndex"] = selected_;
}

bool SnapList::SlowEnough() const { return std::abs(Along(velocity())) < settleSpeed; }

}  // namespace engine
