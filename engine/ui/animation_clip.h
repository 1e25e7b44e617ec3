#pragma once
#include "engine/scene/math.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

/// A named animation of a node and its descendants: tracks of keyframes over `length`
/// seconds, sampled with linear blending between keys (and held before the first and after
/// the last). Each track drives one property of the node at `path` below the animated node
/// ("" for the node itself): its local position, a position offset added to where the node
/// was when the clip started, its scale, its rotation (degrees), the alpha of a CanvasGroup
/// on it (added when missing), or the tint of its image, sprite and text.
class AnimationClip {
public:
    enum class Property { Position, Offset, Scale, Rotation, Alpha, Tint };
    struct Key {
        float time = 0;
        std::array<float, 4> value{};
    };
    struct Track {
        std::string path;
        Property property = Property::Position;
        std::vector<Key> keys;
    };

    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop = false)
        : name_(std::move(name)), length_(length), loop_(loop) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<Track>& tracks() const { return tracks_; }

    AnimationClip& Position(const std::string& path, std::vector<std::pair<float, Vec2>> keys);
    AnimationClip& Offset(const std::string& path, std::vector<std::pair<float, Vec2>> keys);
    AnimationClip& Scale(const std::string& path, std::vector<std::pair<float, Vec2>> keys);
    AnimationClip& Rotation(const std::string& path, std::vector<std::pair<float, float>> keys);
    AnimationClip& Alpha(const std::string& path, std::vector<std::pair<float, float>> keys);
    AnimationClip& Tint(const std::string& path, std::vector<std::pair<float, Color>> keys);

    /// The value of a track at `time` (seconds into the clip).
    static std::array<float, 4> Sample(const Track& track, float time);

private:
    Track& Add(const std::string& path, Property property);

    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<Track> tracks_;
};

}  // namespace engine
