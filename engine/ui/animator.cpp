/*
 * Runs one clip at a time on a node and its descendants. Triggers, the default clip and a clip's
 * successor all go through Play, which finds the entry by name and hands it to Begin. Update then
 * advances the clock each frame, and Apply samples the tracks and writes the values to the nodes.
 * An empty current_ means that no clip has been started yet.
 */
#include "engine/ui/animator.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_renderer.h"

#include <nlohmann/json.hpp>

namespace engine {

void Animator::AddClip(AnimationClip clip, std::string next) {
    // The name is taken before the clip is moved from. A default chosen earlier with
    // SetDefaultClip is kept.
    if (clips_.empty() && default_.empty()) default_ = clip.name();
    clips_.push_back({std::move(clip), std::move(next)});
    // Clips added to an animator that is already live start as they would have on enable.
    if (isActiveAndEnabled() && current_.empty() && clips_.back().clip.name() == default_) Play(default_);
}

void Animator::SetDefaultClip(const std::string& name) { default_ = name; }

void Animator::AddTrigger(const std::string& trigger, const std::string& clip) { triggers_[trigger] = clip; }

const Animator::Entry* Animator::Find(const std::string& name) const {
    for (const auto& e : clips_)
        if (e.clip.name() == name) return &e;
    return nullptr;
}

void Animator::SetTrigger(const std::string& trigger) {
    auto it = triggers_.find(trigger);
    if (it == triggers_.end()) {
        Log::Warning("animator on '" + node().name() + "' has no trigger '" + trigger + "'");
        return;
    }
    Play(it->second);
}

bool Animator::Play(const std::string& clip) {
    const Entry* e = Find(clip);
    // An unknown name changes nothing: whatever was playing carries on.
    if (!e) {
        Log::Warning("animator on '" + node().name() + "' has no clip '" + clip + "'");
        return false;
    }
    Begin(*e);
    return true;
}

void Animator::Begin(const Entry& entry) {
    current_ = entry.clip.name();
    time_ = 0;
    playing_ = true;
    // Bases must be taken before the Apply below moves the nodes. From x = 100, an offset ending
    // at 50 leaves the node at 150, and a following clip measures from 150. A loop does not come
    // back here, so each lap measures from 100 again.
    offsetBase_.clear();
    for (const auto& track : entry.clip.tracks())
        if (track.property == AnimationClip::Property::Offset)
            if (Node* target = node().Find(track.path)) offsetBase_[track.path] = target->localPosition().xy();
    Apply(entry.clip, 0);
}

const AnimationClip* Animator::currentClip() const {
    if (const Entry* e = Find(current_.empty() ? default_ : current_)) return &e->clip;
    return nullptr;
}

bool Animator::UsesRealTime() const {
    if (realTime_) return true;
    const Node* top = &node();
    while (top->parent()) top = top->parent();
    Engine* e = Engine::CurrentOrNull();
    return e && top == &e->overlayRoot();
}

void Animator::OnEnable() {
    // Only the first enable starts the default. Later ones find current_ set and leave the clip
    // and its time as they were.
    if (current_.empty() && !default_.empty()) Play(default_);
}

void Animator::Update() {
    if (!playing_) return;
    const Entry* e = Find(current_);
    if (!e) {
        playing_ = false;
        return;
    }
    const Time& t = engine().time();
    time_ += UsesRealTime() ? t.unscaledDeltaTime : t.deltaTime;
    const float length = e->clip.length();
    if (time_ >= length) {
        // The length test keeps the subtraction below from running forever; a looping clip of
        // length 0 ends like one that does not loop. With length 0.5, a time of 1.3 wraps to 0.3.
        if (e->clip.loop() && length > 0) {
            while (time_ >= length) time_ -= length;
        } else {
            // A frame rarely lands exactly on the end, so the final pose is applied explicitly.
            Apply(e->clip, length);
            // Cleared before Play, because Begin sets it again for the next clip. If that clip is
            // unknown, the animator stays stopped on this pose.
            playing_ = false;
            if (!e->next.empty()) Play(e->next);
            return;
        }
    }
    Apply(e->clip, time_);
}

void Animator::Apply(const AnimationClip& clip, float time) {
    using P = AnimationClip::Property;
    for (const auto& track : clip.tracks()) {
        // Nodes are looked up on every call, so a track whose node is absent is skipped and takes
        // effect once the node exists.
        Node* target = node().Find(track.path);
        if (!target) continue;
        const auto v = AnimationClip::Sample(track, time);
        switch (track.property) {
            case P::Position: target->SetLocalPosition({v[0], v[1], target->localPosition().z}); break;
            case P::Offset: {
                // A node that was absent when the clip began has no base, and its offset counts
                // from (0, 0).
                const Vec2 base = offsetBase_.count(track.path) ? offsetBase_[track.path] : Vec2{};
                target->SetLocalPosition({base.x + v[0], base.y + v[1], target->localPosition().z});
                break;
            }
            case P::Scale: target->SetLocalScale({v[0], v[1], target->localScale().z}); break;
            case P::Rotation: target->SetLocalRotation(v[0]); break;
            case P::Alpha: {
                auto* group = target->GetComponent<CanvasGroup>();
                if (!group) group = &target->AddComponent<CanvasGroup>();
                group->SetAlpha(v[0]);
                break;
            }
            case P::Tint: {
                const Color c{v[0], v[1], v[2], v[3]};
                if (auto* image = target->GetComponent<Image>()) image->SetColor(c);
                if (auto* sprite = target->GetComponent<SpriteRenderer>()) sprite->SetColor(c);
                if (auto* label = target->GetComponent<Label>()) label->SetColor(c);
                break;
            }
        }
    }
}

void Animator::ExposeState(nlohmann::json& state) const {
    // Still names the last clip after it has ended or been stopped; "playing" tells the
    // difference.
    state["clip"] = current_;
    state["playing"] = playing_;
}

}  // namespace engine
