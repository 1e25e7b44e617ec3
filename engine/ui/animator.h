#pragma once
#include "engine/scene/component.h"
#include "engine/ui/animation_clip.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

/// Plays animation clips on its node. One clip plays at a time. The first clip added (or the
/// one named with `SetDefaultClip`) plays when the animator is enabled. `SetTrigger(name)`
/// starts the clip bound to that trigger from its beginning; a clip that does not loop ends
/// on its last frame, or goes on to the clip named as its `next`. Animators below the
/// overlay root play in real time (overlays run while the game is paused), others in scaled
/// time unless `SetRealTime(true)`.
class Animator : public CloneableComponent<Animator> {
public:
    /// Adds a clip; `next` is the clip that follows when it ends ("" to stay on its last frame).
    void AddClip(AnimationClip clip, std::string next = "");
    void SetDefaultClip(const std::string& name);
    void AddTrigger(const std::string& trigger, const std::string& clip);
    /// Starts the clip bound to `trigger`; unknown triggers are logged and ignored.
    void SetTrigger(const std::string& trigger);
    /// Starts a clip by name from its beginning.
    bool Play(const std::string& clip);
    void Stop() { playing_ = false; }

    /// The clip playing (or about to play: the default one before the animator is enabled).
    const AnimationClip* currentClip() const;
    float time() const { return time_; }
    bool isPlaying() const { return playing_; }
    void SetRealTime(bool realTime) { realTime_ = realTime; }

    void ExposeState(nlohmann::json& state) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Entry {
        AnimationClip clip;
        std::string next;
    };
    const Entry* Find(const std::string& name) const;
    void Apply(const AnimationClip& clip, float time);
    void Begin(const Entry& entry);
    bool UsesRealTime() const;

    std::vector<Entry> clips_;
    std::map<std::string, std::string> triggers_;
    std::string default_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    bool realTime_ = false;
    std::map<std::string, Vec2> offsetBase_;  // per track path: where the node stood at the start
};

}  // namespace engine
