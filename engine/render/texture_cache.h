#pragma once
#include "engine/render/texture.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// Loads an image of the packed resources by name ("Cards/back_0"; ".png" is tried when the
/// name has no extension). While anyone holds the texture, loading the same name again gives
/// the same one. Null, logged with the name, when the file is missing or is no image. A PNG
/// is decoded when it is first drawn (its size is known at once, from its header).
/// Safe on any thread (needs a running engine for the resource folders).
TexturePtr LoadTexture(const std::string& resourceName);

/// A set of images packed in one folder and addressed by file name without extension: the
/// flags "Flags/Banderas" hold "flag_es", "flag_en", ...
class SpriteSet {
public:
    SpriteSet() = default;
    /// The images in folder `folder` of the packed resources (an empty set, logged, if none).
    static SpriteSet Load(const std::string& folder);

    /// Null (logged) when the set has no image of that name.
    TexturePtr Get(const std::string& name) const;
    bool Has(const std::string& name) const { return files_.count(name) > 0; }
    std::vector<std::string> names() const;
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::map<std::string, std::filesystem::path> files_;
};

}  // namespace engine
