/*
 * Turns image names into shared textures. LoadTexture and SpriteSet::Get each resolve a name to a
 * file path and end in LoadFile, which looks the path up in one mutex-guarded map and opens the
 * file only on a miss. SpriteSet::Load lists its folder once, so later lookups work from that
 * stored list.
 */
#include "engine/render/texture_cache.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

#include <mutex>

namespace engine {
namespace {

// The engine's one image cache: weak entries, so a texture lives exactly as long as its users.
struct Cache {
    std::mutex mutex;
    // An expired entry keeps its key until the same path is loaded again, so a found key proves
    // nothing until lock() succeeds.
    std::map<std::string, std::weak_ptr<Texture>> byPath;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

TexturePtr LoadFile(const std::filesystem::path& file) {
    Cache& cache = TheCache();
    const std::string key = file.string();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.byPath.find(key); it != cache.byPath.end())
            if (auto alive = it->second.lock()) return alive;
    }
    std::string error;
    TexturePtr texture = Texture::Open(file, &error);  // read outside the lock; decoded when drawn
    // A failure leaves no entry behind, so the next request for this path tries the file again.
    if (!texture) {
        Log::Error(error);
        return nullptr;
    }
    std::lock_guard lock(cache.mutex);
    // A new key gets an empty weak pointer, whose lock() is null just like an expired one, so one
    // check covers both.
    auto& slot = cache.byPath[key];
    if (auto other = slot.lock()) return other;  // another thread was quicker
    slot = texture;
    return texture;
}

}  // namespace

TexturePtr LoadTexture(const std::string& resourceName) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        Log::Error("LoadTexture('" + resourceName + "') needs a running engine");
        return nullptr;
    }
    const bool hasExtension = std::filesystem::path(resourceName).has_extension();
    std::optional<std::filesystem::path> file;
    // "Cards/back_0" is looked up as "Cards/back_0.png", then as it stands; "a.jpg" goes straight
    // to the second lookup.
    if (!hasExtension) file = engine->resources().Find(resourceName + ".png", false);
    if (!file) file = engine->resources().Find(resourceName, false);
    if (!file) {
        Log::Error("missing image '" + resourceName + "' in the packed resources");
        return nullptr;
    }
    return LoadFile(*file);
}

SpriteSet SpriteSet::Load(const std::string& folder) {
    SpriteSet set;
    set.folder_ = folder;
    if (Engine* engine = Engine::CurrentOrNull()) {
        for (const auto& file : engine->resources().List(folder)) {
            const auto ext = file.extension().string();
            // The match is case-sensitive, and emplace keeps the first file of a stem: of "a.png"
            // and "a.jpg", the one listed first stays.
            if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") set.files_.emplace(file.stem().string(), file);
        }
    }
    if (set.files_.empty()) Log::Warning("image set '" + folder + "' has no images in the packed resources");
    return set;
}

TexturePtr SpriteSet::Get(const std::string& name) const {
    auto it = files_.find(name);
    if (it == files_.end()) {
        Log::Warning("image set '" + folder_ + "' has no image '" + name + "'");
        return nullptr;
    }
    return LoadFile(it->second);
}

std::vector<std::string> SpriteSet::names() const {
    std::vector<std::string> out;
    // Names come out sorted, since the map is ordered by key.
    for (const auto& [name, file] : files_) out.push_back(name);
    return out;
}

}  // namespace engine
