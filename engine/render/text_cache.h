#pragma once
#include "engine/render/font_library.h"
#include "engine/render/span_image.h"
#include "engine/render/text_style.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Rendered text, one texture per distinct style, kept while it is drawn and dropped some
/// frames after it was last used.
class TextCache {
public:
    struct Image {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        mutable std::uint64_t lastUsed = 0;
        std::unique_ptr<SpanImage> spans;  // on the software renderer (also the texture's user data)
    };

    /// On SDL's software renderer (`software`) texts are written straight into their textures
    /// and come with their span form.
    TextCache(SDL_Renderer* renderer, bool software) : renderer_(renderer), software_(software), generation_(NextGeneration()) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The image of `style`; null when there is no font or the text is empty. It stays where
    /// it is until the cache's generation changes.
    const Image* Get(const TextStyle& style);
    /// Changes whenever an image is dropped; never the same for two caches, so a caller that
    /// keeps an image from Get with the generation it came in knows whether it still stands.
    std::uint64_t generation() const { return generation_; }
    /// `image`, got from Get while the generation was `generation`, marked used in this frame as
    /// Get would mark it; null when it may have been dropped since.
    const Image* Again(const Image* image, std::uint64_t generation) const;
    /// Ends a drawn frame: forgets images not used for a while.
    void EndFrame();
    void Clear();
    FontLibrary& fonts() { return fonts_; }
    /// Told of every texture made, as it is made.
    void SetCreatedHook(std::function<void(SDL_Texture*)> hook) { created_ = std::move(hook); }
    std::size_t size() const { return images_.size(); }

    /// The pixel size text is rendered at for a wanted size: large sizes in steps, so that an
    /// animated scale does not render a new image every frame.
    static int QuantizePixels(float pixels);

private:
    static std::uint64_t NextGeneration();

    SDL_Renderer* renderer_;
    bool software_;
    FontLibrary fonts_;
    std::unordered_map<std::string, Image> images_;
    std::uint64_t frame_ = 1;
    std::uint64_t generation_;
    std::function<void(SDL_Texture*)> created_;
};

}  // namespace engine
