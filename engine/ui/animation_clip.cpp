/*
 * Builds keyframe tracks and reads values out of them. Each builder method appends one new track
 * through Add and returns the clip, so calls can be chained. Every property is packed into the
 * same four floats, with unused places at zero, which lets Sample blend any track without knowing
 * what it drives.
 */
#include "engine/ui/animation_clip.h"

#include <algorithm>

namespace engine {

// The reference points into tracks_, so it is good only until the next track is added.
AnimationClip::Track& AnimationClip::Add(const std::string& path, Property property) {
    tracks_.push_back({path, property, {}});
    return tracks_.back();
}

AnimationClip& AnimationClip::Position(const std::string& path, std::vector<std::pair<float, Vec2>> keys) {
    Track& t = Add(path, Property::Position);
    for (auto& [time, v] : keys) t.keys.push_back({time, {v.x, v.y, 0, 0}});
    return *this;
}

AnimationClip& AnimationClip::Offset(const std::string& path, std::vector<std::pair<float, Vec2>> keys) {
    Track& t = Add(path, Property::Offset);
    for (auto& [time, v] : keys) t.keys.push_back({time, {v.x, v.y, 0, 0}});
    return *this;
}

AnimationClip& AnimationClip::Scale(const std::string& path, std::vector<std::pair<float, Vec2>> keys) {
    Track& t = Add(path, Property::Scale);
    for (auto& [time, v] : keys) t.keys.push_back({time, {v.x, v.y, 0, 0}});
    return *this;
}

// Angles blend as plain numbers: from 350 to 10 the halfway value is 180, not 0.
AnimationClip& AnimationClip::Rotation(const std::string& path, std::vector<std::pair<float, float>> keys) {
    Track& t = Add(path, Property::Rotation);
    for (auto& [time, v] : keys) t.keys.push_back({time, {v, 0, 0, 0}});
    return *this;
}

AnimationClip& AnimationClip::Alpha(const std::string& path, std::vector<std::pair<float, float>> keys) {
    Track& t = Add(path, Property::Alpha);
    for (auto& [time, v] : keys) t.keys.push_back({time, {v, 0, 0, 0}});
    return *this;
}

AnimationClip& AnimationClip::Tint(const std::string& path, std::vector<std::pair<float, Color>> keys) {
    Track& t = Add(path, Property::Tint);
    for (auto& [time, c] : keys) t.keys.push_back({time, {c.r, c.g, c.b, c.a}});
    return *this;
}

std::array<float, 4> AnimationClip::Sample(const Track& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. Keys must be in ascending time order; the two returns
    // above then ensure that a key exists on both sides. Of several inner keys at one time the
    // last is used, which gives a sudden jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    // With keys 10 at 0 s and 20 at 2 s, time 0.5 gives f = 0.25 and the result 12.5.
    const float f = span > 0 ? (time - prev->time) / span : 1;
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) out[i] = prev->value[i] + (next->value[i] - prev->value[i]) * f;
    return out;
}

}  // namespace engine
