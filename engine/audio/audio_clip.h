#pragma once
#include <memory>
#include <string>

namespace engine {

/// A loaded sound. `length` is in seconds (buttons wait that long before acting). A streamed
/// clip (music) is read from its file as it plays instead of being held decoded.
class AudioClip {
public:
    AudioClip(std::string name, float length, std::shared_ptr<void> data = nullptr, bool streamed = false)
        : name_(std::move(name)), length_(length), data_(std::move(data)), streamed_(streamed) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool streamed() const { return streamed_; }
    /// Backend-specific samples (a Mix_Chunk with SDL_mixer; when streamed, its music and the
    /// file it reads); null in the null backend.
    const std::shared_ptr<void>& data() const { return data_; }

private:
    std::string name_;
    float length_;
    std::shared_ptr<void> data_;
    bool streamed_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
