/*
 * Turns text styles into textures and hands out pointers to the stored images. Get builds a key
 * from the style, returns a stored image or renders, uploads and stores a new one, stamping it
 * with the current frame. EndFrame advances that frame count and drops images left unused.
 * Dropping an image also changes the generation, which Again checks before it touches a pointer a
 * caller has kept.
 */
#include "engine/render/text_cache.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <cmath>

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
    // Clamped before scaling so that the cast cannot wrap: 1.2 gives 255, and 0.5 gives 127.5,
    // rounded to 128.
    const auto u8 = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

std::string KeyOf(const TextStyle& s) {
    std::string key = s.text;
    // The separator keeps text and size apart: without it "A1" at size 2 and "A" at size 12 would
    // begin with the same characters.
    key += '\x1f';
    key += std::to_string(s.pixelSize) + '/' + (s.bold ? "b" : "r") + '/' + std::to_string(s.wrapWidth) + '/' +
           std::to_string(static_cast<int>(s.align)) + '/' + std::to_string(s.outline);
    // Without an outline the text is rendered white, so styles differing just in colour share one
    // image.
    if (s.outline > 0) {
        const SDL_Color f = ToSdl(s.fill), o = ToSdl(s.outlineColor);
        for (Uint8 v : {f.r, f.g, f.b, f.a, o.r, o.g, o.b, o.a}) key += '/' + std::to_string(v);
    }
    return key;
}

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

SDL_Surface* RenderRun(TTF_Font* font, const TextStyle& s, SDL_Color color) {
    // The alignment is a setting of the font, which other texts share, so it is set before each
    // rendering.
    TTF_SetFontWrappedAlign(font, WrappedAlign(s.align));
    return TTF_RenderUTF8_Blended_Wrapped(font, s.text.c_str(), color, static_cast<Uint32>(s.wrapWidth));
}

}  // namespace

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
    for (auto& [key, image] : images_)
        if (image.texture) SDL_DestroyTexture(image.texture);
    images_.clear();
    // Pointers handed out earlier are now dead; the new number makes Again refuse them.
    generation_ = NextGeneration();
}

std::uint64_t TextCache::NextGeneration() {
    // One counter for all caches, atomic so that threads cannot draw the same number. The first
    // value is 1, so 0 matches no cache.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

const TextCache::Image* TextCache::Again(const Image* image, std::uint64_t generation) const {
    // The generation is compared before the image is read, as the pointer may dangle. One dropped
    // image turns away all kept pointers, and callers then go back to Get.
    if (!image || generation != generation_) return nullptr;
    image->lastUsed = frame_;
    return image;
}

// Rounds to the nearest step, halves upwards: 41 gives 40, 42 gives 44, 121 gives 120 and 124
// gives 128.
int TextCache::QuantizePixels(float pixels) {
    const int px = static_cast<int>(std::lround(pixels));
    if (px <= 40) return px;
    if (px <= 120) return (px + 2) / 4 * 4;
    return (px + 4) / 8 * 8;
}

// A failure is not stored, so the same style is tried, and logged if rendering or upload fails, on
// the next call.
const TextCache::Image* TextCache::Get(const TextStyle& style) {
    if (style.text.empty() || style.pixelSize < 2) return nullptr;
    const std::string key = KeyOf(style);
    if (auto it = images_.find(key); it != images_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = fonts_.Get(style.bold, style.pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = nullptr;
    if (style.outline > 0) {
        TTF_Font* outlined = fonts_.Get(style.bold, style.pixelSize, style.outline);
        SDL_Surface* outline = outlined ? RenderRun(outlined, style, ToSdl(style.outlineColor)) : nullptr;
        SDL_Surface* inner = RenderRun(font, style, ToSdl(style.fill));
        if (outline && inner) {
            // The outlined rendering is larger by the outline width on each side, so the fill is
            // shifted by that width to sit in its middle.
            SDL_Rect at{style.outline, style.outline, inner->w, inner->h};
            SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(inner, nullptr, outline, &at);
            surface = outline;
            // Ownership has passed to `surface`; clearing this keeps the cleanup below from
            // freeing it. When either rendering failed, that cleanup frees the other one.
            outline = nullptr;
        }
        if (outline) SDL_FreeSurface(outline);
        if (inner) SDL_FreeSurface(inner);
    } else {
        surface = RenderRun(font, style, SDL_Color{255, 255, 255, 255});
    }
    if (!surface) {
        Log::Warning(std::string("cannot render text '") + style.text + "': " + TTF_GetError());
        return nullptr;
    }
    Image image;
    if (software_) {
        SoftwareTexture made = MakeSoftwareTexture(renderer_, surface->w, surface->h, [&](SDL_Surface& out) {
            return SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                     out.format->format, out.pixels, out.pitch) == 0;
        });
        image.texture = made.texture;
        image.spans = std::move(made.spans);
        // Moving the image into the map moves just the unique_ptr, so this raw pointer stays good
        // as long as the entry does.
        if (image.texture) SDL_SetTextureUserData(image.texture, image.spans.get());
    } else {
        image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    }
    image.width = surface->w;
    image.height = surface->h;
    image.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!image.texture) {
        Log::Warning(std::string("cannot upload text '") + style.text + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    // Called once blend mode and user data are set, but before the image is in the map.
    if (created_) created_(image.texture);
    // An unordered_map keeps its elements in place when it grows, so the returned pointer survives
    // later insertions.
    return &images_.emplace(key, std::move(image)).first->second;
}

void TextCache::EndFrame() {
    ++frame_;
    if (images_.size() < 64) return;
    for (auto it = images_.begin(); it != images_.end();) {
        // An image last used in frame 10 goes when the count reaches 101. With fewer than 64
        // images nothing is dropped, however old.
        if (frame_ - it->second.lastUsed > 90) {
            SDL_DestroyTexture(it->second.texture);
            it = images_.erase(it);
            generation_ = NextGeneration();
        } else {
            ++it;
        }
    }
}

}  // namespace engine
